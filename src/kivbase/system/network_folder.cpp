#include "kivbase/system/network_folder.h"

#include <algorithm>

namespace kiv {
namespace {

using Text = std::string_view;

constexpr size_t kMostRootUnits = 9;
constexpr size_t kDisplayNameUnits = 260;

KIVustring LowerCaseFolder(Text file) {
    const size_t backslash = file.rfind('\\');
    KIVustring folder(file.substr(0, (backslash != Text::npos ? backslash : file.rfind('/')) + 1));
    if (!folder.view().ends_with('\\')) folder += '\\';
    folder.to_lower();
    return folder;
}

/// Both are empty when the mark is not there.
Text Before(Text text, Text mark) {
    const size_t at = text.find(mark);
    return at == Text::npos ? Text{} : text.substr(0, at);
}

Text After(Text text, Text mark) {
    const size_t at = text.find(mark);
    return at == Text::npos ? Text{} : text.substr(at + mark.size());
}

}  // namespace

std::optional<KIVustring> NetworkFolderOf(Text file, DisplayNameQuery readDisplayName) {
    const KIVustring folder = LowerCaseFolder(file);
    const Text root =
        folder.view().substr(0, std::min(folder.view().find_first_of("\\/") + 1, kMostRootUnits));

    KivWChar wideName[kDisplayNameUnits];
    if (!readDisplayName(KIVustring(root).wc_str(), std::span(wideName))) {
        return folder.view().find("\\\\") != Text::npos ? std::optional(folder) : std::nullopt;
    }

    const KIVustring name(wideName);
    const KIVustring server(Before(After(name.view(), "'"), "'"));
    const KIVustring share(Before(name.view(), " on "));
    if (server.empty() || share.empty()) return folder;
    return "\\\\" + server + "\\" + share + "\\" + (folder.c_str() + root.size());
}

}  // namespace kiv
