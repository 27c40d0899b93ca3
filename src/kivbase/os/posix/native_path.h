/// @file
/// A path of the libraries as the system calls want it: with slashes, and spelt as on the disk.
#pragma once

#include <climits>
#include <string_view>

namespace kiv::os {

class NativePath {
public:
    /// What becomes of the last name when an entry has it in another letter case.
    enum class LastName { AsOnDisk, AsWritten };

    /// A path that exists as written costs one system call. In any other, each name that is not there is
    /// sought in its folder without regard to case, and stays as written when nothing matches.
    /// A path that Windows would refuse becomes the empty one, which every system call refuses.
    explicit NativePath(const char* path, LastName lastName = LastName::AsOnDisk);

    const char* c_str() const { return m_text; }

private:
    bool Resolve(std::string_view path, LastName lastName);
    bool Append(std::string_view text, bool isLatin1 = false);
    bool DropLastName();
    bool Respell(size_t nameStart);
    void CutTo(size_t length);

    char m_text[PATH_MAX];
    size_t m_length = 0;
};

}  // namespace kiv::os
