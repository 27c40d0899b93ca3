#include "kivbase/system/device_identifier.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kiv {
namespace {

constexpr int kMostPartBytes = 49;
constexpr size_t kPropertySize = 256;

/// One of the identifier's three parts, made of the properties of one class.
class Part {
public:
    Part(os::PropertySource& hardware, const char* className)
        : m_hardware(hardware), m_className(className) {}

    int Length() const { return static_cast<int>(std::strlen(m_text)); }

    /// Both answer whether the property was found.
    bool Replace(const char* property) { return m_hardware.Read(m_className, property, m_text); }
    bool Append(const char* property, int mostBytes) {
        char value[kPropertySize] = {};
        const bool found = m_hardware.Read(m_className, property, value);
        char* end = m_text + Length();
        end[std::string_view(value).copy(end, mostBytes)] = '\0';
        return found;
    }

    /// Adds the part to the identifier if it is trusted and not empty, and answers whether it was.
    bool AddTo(char* identifier, bool trusted) const {
        if (!trusted || Length() == 0) return false;
        std::copy_n(m_text, Length() + 1, identifier + std::strlen(identifier));
        return true;
    }

private:
    os::PropertySource& m_hardware;
    const char* m_className;
    char m_text[kMostPartBytes + 1] = {};
};

/// Answers whether the last property asked for was found.
bool AppendDetails(Part& part, bool serialFound, const char* second, const char* third) {
    const int room = kMostPartBytes - part.Length();
    if (room <= 0) return serialFound;
    const bool secondFound = part.Append(second, room);
    const int roomForThird = room - part.Length();  // This counts the serial twice.
    return roomForThird > 0 ? part.Append(third, roomForThird) : secondFound;
}

bool AddProcessor(os::PropertySource& hardware, char* identifier) {
    Part part(hardware, "Win32_Processor");
    bool trusted = part.Replace("ProcessorId");
    if (part.Length() == 0) {
        part.Replace("Name");
        if (part.Length() == 0) part.Replace("Manufacturer");
        trusted = part.Append("MaxClockSpeed", kMostPartBytes - part.Length());
    }
    return part.AddTo(identifier, trusted);
}

bool AddBios(os::PropertySource& hardware, char* identifier) {
    Part part(hardware, "Win32_BIOS");
    const bool serialFound = part.Append("SerialNumber", kMostPartBytes);
    return part.AddTo(identifier, AppendDetails(part, serialFound, "ReleaseDate", "SMBIOSBIOSVersion"));
}

bool AddBaseBoard(os::PropertySource& hardware, char* identifier) {
    Part part(hardware, "Win32_BaseBoard");
    const bool serialFound = part.Append("SerialNumber", kMostPartBytes);
    AppendDetails(part, serialFound, "Model", "Manufacturer");
    return part.AddTo(identifier, serialFound);
}

}  // namespace

int BuildDeviceIdentifier(os::PropertySource& hardware, std::span<char, kKivSystemIDSize> out) {
    out[0] = '\0';
    const bool hasProcessor = AddProcessor(hardware, out.data());
    const bool hasBios = AddBios(hardware, out.data());
    const bool hasBaseBoard = AddBaseBoard(hardware, out.data());
    if (hasProcessor || hasBios || hasBaseBoard) return 0;
    return out[0] == '\0' ? kKivSystemIDNotFound : kKivSystemIDIncomplete;
}

}  // namespace kiv
