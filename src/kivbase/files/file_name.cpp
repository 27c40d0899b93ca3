#include "kivbase/files/file_name.h"

#include <algorithm>

#include "kivbase/files/file_operations.h"
#include "kivbase/files/paths.h"

namespace {

using kiv::kSeparators;
using View = std::string_view;

View WithoutFinalSeparator(View folder) {
    if (kiv::EndsInSeparator(folder)) folder.remove_suffix(1);
    return folder;
}

/// All of the text when it holds no separator.
View AfterLastSeparator(View text) {
    return text.substr(text.find_last_of(kSeparators) + 1);
}

View RootName(View fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}

/// Takes the first name off a folder text that is not empty, with the separators behind it.
/// A leading separator belongs to the name.
View TakeComponent(View& folder) {
    const View component = folder.substr(0, folder.find_first_of(kSeparators, 1));
    folder.remove_prefix(std::min(folder.find_first_not_of(kSeparators, component.size()), folder.size()));
    return component;
}

/// Appends a name and then the separator, if that is missing. False when they could not be held.
bool Extend(KIVustring& folder, View name) {
    return folder.concat(name) &&
           (folder.empty() || kiv::EndsInSeparator(folder.view()) || folder.concat("\\"));
}

int Sign(int order) {
    return (order > 0) - (order < 0);
}

}  // namespace

KivFileName::KivFileName(const KIVustring& path) {
    KIVustring turned(path.view());
    turned.makeFileSlashOSCompatible();
    const View text = WithoutFinalSeparator(turned.view());
    const size_t split = text.find_last_of(kSeparators);
    if (split != View::npos) {
        ClearUnless(Extend(m_folder, text.substr(0, split)) && m_fileName.assign(text.substr(split + 1)));
    } else if (kiv::EndsInSeparator(turned.view())) {
        m_folder = turned;
    } else {
        m_fileName = turned;
    }
}

KivFileName::KivFileName(const KIVustring& folder, const KIVustring& fileName) {
    ClearUnless(Extend(m_folder, folder.view()) && m_fileName.assign(fileName.view()));
}

KivFileName::KivFileName(const ListMgr<KIVustring>& folders, KIVustring fileName) {
    const auto extend = [this](const KIVustring* folder) {
        return !folder || Extend(m_folder, folder->view());
    };
    ClearUnless(std::all_of(folders.begin(), folders.end(), extend) && m_fileName.assign(fileName.view()));
}

KIVustring KivFileName::GetFullPath(bool withFileName) const {
    return withFileName ? kiv::JoinPath(m_folder, m_fileName.view()) : m_folder;
}

KIVustring KivFileName::GetFileName(bool withExtension) const {
    return withExtension ? m_fileName : KIVustring(RootName(m_fileName.view()));
}

KIVustring KivFileName::GetExtension() const {
    const size_t dot = m_fileName.view().rfind('.');
    return dot == View::npos ? KIVustring() : KIVustring(m_fileName.view().substr(dot + 1));
}

KIVustring KivFileName::GetFolderName() const {
    return KIVustring(AfterLastSeparator(WithoutFinalSeparator(m_folder.view())));
}

void KivFileName::GetPath(ListMgr<KIVustring>& parts, bool withFileName) const {
    parts.SetCount(0);
    bool whole = true;
    for (View rest = m_folder.view(); whole && !rest.empty();) {
        const KIVustring component(TakeComponent(rest));
        whole = !component.empty() && parts.Add(component) >= 0;
    }
    if (!whole || (withFileName && parts.Add(m_fileName) < 0)) parts.SetCount(0);
}

KIVustring KivFileName::GetParentDirectory(bool parent) const {
    View text = WithoutFinalSeparator(m_folder.view());
    if (parent) text = text.substr(0, text.find_last_of(kSeparators));
    return text.find_last_of(kSeparators) == View::npos ? KIVustring() : KIVustring(AfterLastSeparator(text));
}

bool KivFileName::GetParentDirectory(KivFileName& out, bool parent) const {
    const KIVustring name = GetParentDirectory(parent);
    if (name.empty()) return false;
    out = KivFileName(name, KIVustring());
    return true;
}

KIVustring KivFileName::GetParentDirectoryPath() const {
    const View folder = m_folder.view();
    const bool isNetworkPath =
        folder.size() > 1 && kiv::IsSeparator(folder[0]) && kiv::IsSeparator(folder[1]);
    KIVustring path;
    for (View rest = folder; !rest.empty();) {
        const View component = TakeComponent(rest);
        if (rest.empty()) break;
        if (!Extend(path, path.empty() && isNetworkPath ? folder.substr(0, 2) : component)) return {};
    }
    return path;
}

bool KivFileName::Exists() const {
    return IsDirectory() ? FileDoesDirExist(m_folder) : FileExists(*this);
}

uint32_t KivFileName::HashValue() const {
    return m_fileName.HashValue() ^ m_folder.HashValue();
}

bool KivFileName::operator==(const KivFileName& other) const {
    return m_fileName == other.m_fileName && m_folder == other.m_folder;
}

void KivFileName::SetPath(const KIVustring& folder) {
    *this = KivFileName(folder, m_fileName);
}

void KivFileName::SetFileName(const KIVustring& fileName) {
    ClearUnless(m_fileName.assign(fileName.view()));
}

void KivFileName::SetExtension(const KIVustring& extension) {
    const bool lacksDot = !extension.empty() && extension[0] != '.';
    ClearUnless(m_fileName.assign(RootName(m_fileName.view())) && (!lacksDot || m_fileName.concat(".")) &&
                m_fileName.concat(extension.view()));
}

void KivFileName::AppendFolder(const KIVustring& name) {
    ClearFileName();
    ClearUnless(Extend(m_folder, name.view()));
}

void KivFileName::Clear() {
    *this = KivFileName();
}

void KivFileName::ClearUnless(bool whole) {
    if (!whole) Clear();
}

void KivFileName::ClearFileName() {
    m_fileName = KIVustring();
}

void KivFileName::ToLower() {
    m_folder.to_lower();
    m_fileName.to_lower();
}

void KivFileName::NormalizeSlashes() {
    m_folder.makeFileSlashOSCompatible();
    m_fileName.makeFileSlashOSCompatible();
}

int CompareKivFileNamesByRoot(const KivFileName* const* a, const KivFileName* const* b) {
    const KIVustring first = (*a)->GetFileName();
    const KIVustring second = (*b)->GetFileName();
    const int byRoot = RootName(first.view()).compare(RootName(second.view()));
    return Sign(byRoot != 0 ? byRoot : (*b)->GetFullPath().compare((*a)->GetFullPath()));
}
