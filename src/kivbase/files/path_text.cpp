#include "kivbase/files/path_text.h"

#include <cstring>

#include "kivbase/files/current_manager.h"
#include "kivbase/files/paths.h"

void FileAppendSlash(char* path, int size) {
    if (!path || kiv::EndsInSeparator(path)) return;
    size_t length = std::string_view(path).find_last_not_of(' ') + 1;
    if (size < 0 || length + 1 < static_cast<size_t>(size)) path[length++] = '\\';
    path[length] = '\0';
}

void FileNameCleanup(char* name, uint32_t maxChars) {
    constexpr std::string_view kDropped = "'\\/:*?\"<>|&.-";
    if (!name) return;
    char* end = name;
    for (uint32_t i = 0; i < maxChars && name[i] != '\0'; ++i) {
        if (kDropped.find(name[i]) == kDropped.npos) *end++ = name[i] == ' ' ? '_' : name[i];
    }
    *end = '\0';
}

uint32_t FileStripName(char* text) {
    const auto files = kiv::UseFileMgr();
    if (!text || !files) return 0;
    const std::string_view trimmed = kiv::TrimWhiteSpace(text);
    std::memmove(text, trimmed.data(), trimmed.size());
    text[trimmed.size()] = '\0';
    return static_cast<uint32_t>(trimmed.size());
}

KIVustring GetFileSizeStr(uint32_t bytes) {
    constexpr uint32_t kKilobyte = 1024;
    constexpr uint32_t kMegabyte = kKilobyte * kKilobyte;
    constexpr uint32_t kGigabyte = kMegabyte * kKilobyte;
    const auto inUnits = [bytes](uint32_t unit, const char* name) {
        return KIVustring::ftoa(static_cast<float>(bytes) / static_cast<float>(unit), 1) + name;
    };

    if (bytes == 0) return {};
    if (bytes <= kMegabyte) return inUnits(kKilobyte, " KB");
    return bytes <= kGigabyte ? inUnits(kMegabyte, " MB") : inUnits(kGigabyte, " GB");
}
