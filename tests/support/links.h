/// @file
/// Links to folders, made and removed without the libraries under test.
#pragma once

#include <string>
#include <string_view>

namespace kiv::test {

/// A symbolic link to a folder, removed at the end of the scope. Wine makes none through the system's calls,
/// so under Wine the system below it makes and removes the link.
class FolderLink {
public:
    /// `target` is taken relative to the folder of `link`.
    FolderLink(std::string_view link, std::string_view target);
    ~FolderLink();
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;

    /// False where neither the runtime nor a system below could make it.
    bool Made() const { return m_made; }

private:
    std::string m_link;
    bool m_made = false;
    bool m_belowWine = false;
};

}  // namespace kiv::test
