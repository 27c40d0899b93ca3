#include "kivbase/system/comm_ports.h"

#include <charconv>
#include <optional>
#include <span>

#include "kivbase/os/registry.h"
#include "kivbase/system/outputs.h"

using namespace kiv;

namespace {

constexpr int kFallbackPorts[] = {8, 4, 5, 6, 7, 9, 10, 3, 2, 1};
constexpr int kBaudRates[] = {115200, 4800, 9600, 57600, 38400, 1200, 2400, 19200};

constexpr size_t kNameUnits = 512;
constexpr uint32_t kDataBytes = 512;

/// The vector gets storage of its own, even if it wrapped a caller's buffer before.
void Replace(TVector<int>& vector, std::span<const int> values) {
    vector.Empty();
    vector.Add(values.data(), static_cast<uint32_t>(values.size()));
}

/// 3 for "COM3".
std::optional<int> PortNumberOf(const KIVustring& device) {
    constexpr std::string_view kPrefix = "COM";
    const std::string_view text = device.view();
    if (!text.starts_with(kPrefix)) return std::nullopt;
    int port = -1;
    std::from_chars(text.data() + kPrefix.size(), text.data() + text.size(), port);
    return port >= 0 ? std::optional(port) : std::nullopt;
}

}  // namespace

void CKivCommPortsDiscoverer::GetCommPorts(TVector<int>& ports, TVector<int>& bauds) {
    DiscoverCommPorts(ports);
    DiscoverBaudRates(bauds);
}

void CKivCommPortsDiscoverer::GetCommPortsAsStrings(ListMgr<KIVwstring>& ports, ListMgr<KIVwstring>& bauds) {
    TVector<int> numbers;
    DiscoverCommPorts(numbers);
    for (const int port : numbers) ports.Add(KIVwstring::printf(KIV_W("COM%d"), port));
    for (const int rate : kBaudRates) bauds.Add(KIVwstring::itoa(rate));
}

int CKivCommPortsDiscoverer::CommPortByIndex(uint32_t index) {
    TVector<int> ports;
    DiscoverCommPorts(ports);
    return index < ports.Count() ? ports[index] : 0;
}

int CKivCommPortsDiscoverer::BaudRateByIndex(uint32_t index) {
    return index < std::size(kBaudRates) ? kBaudRates[index] : 0;
}

void CKivCommPortsDiscoverer::DiscoverCommPorts(TVector<int>& ports) {
    if (ports.Count() == 0) DiscoverCommPortsInRegistry(ports);
    if (ports.Count() == 0) Replace(ports, kFallbackPorts);
}

void CKivCommPortsDiscoverer::DiscoverCommPortsInRegistry(TVector<int>& ports) {
    const os::RegistryKey key(os::RegistryHive::LocalMachine, KIV_W("Hardware\\DeviceMap\\SerialComm"),
                              os::RegistryAccess::Query);
    for (uint32_t index = 0;; ++index) {
        KivWChar name[kNameUnits];
        KivWChar device[kDataBytes / sizeof(KivWChar) + 1] = {};  // The data need not be terminated.
        if (key.ReadAt(index, name, device, kDataBytes) != os::kRegistryOk) return;
        if (WideView(name).find(KIV_W("Serial")) == WideView::npos) continue;
        if (const auto port = PortNumberOf(KIVustring(device))) ports.Add(*port);
    }
}

void CKivCommPortsDiscoverer::DiscoverBaudRates(TVector<int>& bauds) {
    Replace(bauds, kBaudRates);
}
