/// @file
/// A path of the libraries as the wide system calls want it.
#pragma once

#include <span>
#include <string_view>

namespace kiv::os {

/// Writes the UTF-16 form of a text that is UTF-8, or else Latin-1, without a terminator.
/// Answers its length; 0 when it does not fit.
size_t WidenPath(std::string_view text, std::span<wchar_t> out);

class NativePath {
public:
    /// A path too long to hold becomes the empty one, which every system call refuses.
    explicit NativePath(const char* path);

    /// The same for `name` inside `folder`, where the empty folder is the current one.
    NativePath(const char* folder, wchar_t name);

    const wchar_t* c_str() const { return m_text; }

private:
    static constexpr size_t kMaxUnits = 4096;
    static constexpr size_t kSpareUnits = 3;  // a separator, a name of one unit and the terminator

    wchar_t m_text[kMaxUnits + kSpareUnits];
    size_t m_length;
};

}  // namespace kiv::os
