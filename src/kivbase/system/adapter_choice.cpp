#include "kivbase/system/adapter_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivbase/system/outputs.h"

namespace kiv {

void AdapterChoice::Visit(int32_t type, std::span<const uint8_t> address) {
    constexpr char kDialUpAddress[] = "DEST";  // With its terminator.
    ++m_rowsSeen;
    if (type != os::kEthernetInterface || address.size() < kAddressBytes) return;
    address = address.first(kAddressBytes);
    if (std::memcmp(address.data(), kDialUpAddress, sizeof kDialUpAddress) == 0) return;
    if (std::ranges::all_of(address, [](uint8_t byte) { return byte == 0; })) return;
    std::ranges::copy(address, m_address.begin());
    m_chosenRow = m_rowsSeen;
}

int AdapterChoice::Report(char* text, uint32_t* number, uint32_t* row) const {
    if (m_chosenRow == 0) return -1;
    const auto [a, b, c, d, e, f] = m_address;
    if (text) std::snprintf(text, kKivMACAddressSize, "%02x%02x%02x%02x%02x%02x", a, b, c, d, e, f);
    const uint32_t lastFour = uint32_t{c} << 24 | d << 16 | e << 8 | f;
    WriteIfWanted(number, lastFour > INT32_MAX ? 0 - lastFour : lastFour);
    WriteIfWanted(row, m_chosenRow);
    return 0;
}

}  // namespace kiv
