#include "kivbase/os/windows/native_path.h"

#include <windows.h>

#include <algorithm>

namespace kiv::os {

size_t WidenPath(std::string_view text, std::span<wchar_t> out) {
    const int size = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (needed > 0)
        return MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), static_cast<int>(out.size()));
    if (text.size() > out.size()) return 0;
    std::ranges::transform(text, out.begin(), [](unsigned char byte) { return static_cast<wchar_t>(byte); });
    return text.size();
}

NativePath::NativePath(const char* path) : m_length(WidenPath(path, {m_text, kMaxUnits})) {
    m_text[m_length] = 0;
}

NativePath::NativePath(const char* folder, wchar_t name) : NativePath(folder) {
    if (m_length == 0 && *folder) return;
    if (m_length > 0 && m_text[m_length - 1] != L'\\' && m_text[m_length - 1] != L'/')
        m_text[m_length++] = L'\\';
    m_text[m_length++] = name;
    m_text[m_length] = 0;
}

}  // namespace kiv::os
