/// @file
/// The machine's serial ports, and the baud rates to try on them.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/text/wstring.h"

/// Ports are numbers, 3 for COM3, in the registry's order; when it lists none, a fixed order of the ports 1
/// to 10 stands in. Holds no state, and reads the registry afresh at each call.
class KIVBASE_API CKivCommPortsDiscoverer : public KivHeapObject {
public:
    /// Fills `ports` only when it is empty, and replaces whatever `bauds` held.
    void GetCommPorts(TVector<int>& ports, TVector<int>& bauds);

    /// Appends texts such as "COM3" and "9600" to lists that own their elements.
    void GetCommPortsAsStrings(ListMgr<KIVwstring>& ports, ListMgr<KIVwstring>& bauds);

    /// Both answer 0 past the end.
    int CommPortByIndex(uint32_t index);
    int BaudRateByIndex(uint32_t index);

private:
    void DiscoverCommPorts(TVector<int>& ports);
    void DiscoverCommPortsInRegistry(TVector<int>& ports);
    void DiscoverBaudRates(TVector<int>& bauds);

    /// The desktop has no virtual ports of this kind.
    void DiscoverXPSVCOMCommPorts(TVector<int>&) {}
};
