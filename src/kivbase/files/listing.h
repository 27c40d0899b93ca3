/// @file
/// The work of the `FileList` functions, for callers that must know whether a listing is complete.
#pragma once

#include <string_view>

#include "kivbase/files/file_list.h"

namespace kiv {

struct ListingRequest {
    uint32_t flags = kListNonEmptyFiles;
    std::string_view pattern = "*";
    std::string_view exclude = {};
    ListMgr<KIVustring>* dates = nullptr;
    bool withTimes = false;
    bool withoutFolderLinks =
        false;  ///< For a walk: a link or junction to a folder may lead back up the tree.
};

/// Both append what they can, and answer false when a folder could not be read or memory ran out.
/// `ListTree` lists a link or junction to a folder where it lists folders, and never enters one.
bool ListFolder(ListMgr<KIVustring>& list, const KIVustring& folder, const ListingRequest& request);
bool ListTree(ListMgr<KIVustring>& list, const KIVustring& folder, uint32_t flags);

}  // namespace kiv
