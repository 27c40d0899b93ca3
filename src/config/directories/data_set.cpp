#include "config/data_set.h"

#include <algorithm>

#include "kivbase/files/file_list.h"
#include "kivbase/text/special_char.h"

namespace {

bool EqualIgnoringCase(const KIVustring& a, const KIVustring& b) {
    return SpecialChar_stricmp(a.c_str(), b.c_str()) == 0;
}

void ListInLowerCase(ListMgr<KIVustring>& names, const KIVustring& folder, const char* suffix) {
    FileList(names, folder, suffix);
    for (KIVustring* name : names) name->to_lower();
}

}  // namespace

KivDataSet::KivDataSet() = default;
KivDataSet::~KivDataSet() = default;

KivDataSet::KivDataSet(const KivDataSet& other) {
    *this = other;
}

KivDataSet& KivDataSet::operator=(const KivDataSet& other) {
    if (this == &other) return *this;
    Reset();
    m_mapID = other.m_mapID;
    m_name = other.m_name;
    m_folder = other.m_folder;
    m_hasCHXFiles = other.m_hasCHXFiles;
    m_reserved = other.m_reserved;
    m_files.Add(other.m_files);
    return *this;
}

bool KivDataSet::operator==(const KivDataSet& other) const {
    return EqualIgnoringCase(m_name, other.m_name) &&
           EqualIgnoringCase(m_folder.GetFullPath(), other.m_folder.GetFullPath());
}

void KivDataSet::Reset() {
    m_mapID = kNoMapID;
    m_name = "";
    m_folder.Clear();
    m_hasCHXFiles = false;
    m_reserved = false;
    m_files.Empty();
}

uint32_t KivDataSet::DiscoverCHXFiles() {
    const KIVustring folder = m_folder.GetFullPath();
    ListMgr<KIVustring> names;
    ListMgr<KIVustring> grids;
    ListInLowerCase(names, folder, "chx");
    ListInLowerCase(grids, folder, "cgd");

    for (const KIVustring* name : names) {
        const KivFileName file(folder, *name);
        const KIVustring twin = file.GetFileName(false) + ".cgd";
        if (std::ranges::any_of(grids, [&](const KIVustring* grid) { return *grid == twin; }))
            m_files.Add(file);
    }
    if (m_files.Count() > 0) m_hasCHXFiles = true;
    return m_files.Count();
}
