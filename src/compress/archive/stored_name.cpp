#include "compress/archive/stored_name.h"

#include <algorithm>
#include <span>

#include "kivbase/files/paths.h"
#include "kivbase/text/ascii.h"

namespace kiv {
namespace {

constexpr std::string_view kDevices[] = {"AUX", "CON", "CONIN$", "CONOUT$", "NUL", "PRN"};
constexpr std::string_view kNumberedPorts[] = {"COM", "LPT"};

/// Windows drops the blanks at the end of a name.
std::string_view WithoutFinalBlanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool IsAmong(std::string_view word, std::span<const std::string_view> capitals) {
    return std::ranges::any_of(capitals, [word](std::string_view known) {
        return std::ranges::equal(word, known, {}, ascii::ToUpper<char>);
    });
}

bool IsDevice(std::string_view component) {
    const std::string_view stem = WithoutFinalBlanks(component.substr(0, component.find_first_of(".:")));
    if (stem.empty() || stem.back() < '1' || stem.back() > '9') return IsAmong(stem, kDevices);
    return IsAmong(stem.substr(0, stem.size() - 1), kNumberedPorts);
}

}  // namespace

bool LeadsOutside(std::string_view name) {
    while (!name.empty()) {
        const std::string_view component = name.substr(0, name.find_first_of(kSeparators));
        if (WithoutFinalBlanks(component) == ".." || IsDevice(component)) return true;
        name.remove_prefix(std::min(component.size() + 1, name.size()));
    }
    return false;
}

bool NamesNoFile(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of(kSeparators) + 1);
    return name.find_first_not_of(". ") == name.npos;
}

bool HasNameTooLong(std::string_view path) {
    while (!path.empty()) {
        const std::string_view component = path.substr(0, path.find_first_of(kSeparators));
        if (!os::NameFits(component.data(), component.size())) return true;
        path.remove_prefix(std::min(component.size() + 1, path.size()));
    }
    return false;
}

bool HasForbiddenCharacter(std::string_view path) {
    return std::ranges::any_of(path, [](char c) {
        return static_cast<uint8_t>(c) < ' ' ||
               std::string_view(R"(<>:"|?*)").find(c) != std::string_view::npos;
    });
}

bool IsInstallable(std::string_view path) {
    return !LeadsOutside(path) && !NamesNoFile(path) && !HasNameTooLong(path) && !HasForbiddenCharacter(path);
}

bool HasLeadingSeparator(std::string_view name) {
    return !name.empty() && IsSeparator(name.front());
}

KIVustring PathUnder(const KIVustring& folder, const KIVustring& name) {
    const KIVustring start = folder.appendSlash_ret();
    const char* rest = name.c_str();
    // After a lone separator, a second one would begin a network path.
    while (start.length() == 1 && IsSeparator(*rest)) ++rest;
    return start + rest;
}

}  // namespace kiv
