#include "kivbase/os/network.h"

#include <winsock2.h>

#include <snmp.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>

#include "kivbase/os/windows/loaded_library.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

/// Keeps the socket layer started while it lives.
class SocketLayer {
public:
    SocketLayer() {
        WSADATA details;
        m_started = WSAStartup(MAKEWORD(2, 0), &details) == 0;
    }
    ~SocketLayer() {
        if (m_started) WSACleanup();
    }
    SocketLayer(const SocketLayer&) = delete;
    SocketLayer& operator=(const SocketLayer&) = delete;

    bool Started() const { return m_started; }

private:
    bool m_started;
};

using ObjectId = std::span<const UINT>;

constexpr UINT kInterfaceCount[] = {1, 3, 6, 1, 2, 1, 2, 1};
constexpr UINT kTypeColumn[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 3};
constexpr UINT kAddressColumn[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 6};

/// A variable of a request. The agent replaces its name and value, in memory of the SNMP library.
struct Variable : SnmpVarBind {
    explicit Variable(ObjectId id) : SnmpVarBind{} {
        AsnObjectIdentifier source{static_cast<UINT>(id.size()), const_cast<UINT*>(id.data())};
        SnmpUtilOidCpy(&name, &source);
        value.asnType = ASN_NULL;
    }
    ~Variable() { SnmpUtilVarBindFree(this); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    bool LiesUnder(ObjectId column) const {
        return name.idLength >= column.size() && std::equal(column.begin(), column.end(), name.ids);
    }

    std::span<const uint8_t> Bytes() const {
        if (value.asnType != ASN_OCTETSTRING || !value.asnValue.string.stream) return {};
        return {value.asnValue.string.stream, value.asnValue.string.length};
    }
};

/// Moves each variable on to the object that follows it.
bool StepOn(PFNSNMPEXTENSIONQUERY query, std::span<Variable> variables) {
    for (Variable& variable : variables) SnmpUtilAsnAnyFree(&variable.value);
    SnmpVarBindList list{variables.data(), static_cast<UINT>(variables.size())};
    AsnInteger32 status = SNMP_ERRORSTATUS_NOERROR;
    AsnInteger32 failedIndex = 0;
    return query(SNMP_PDU_GETNEXT, &list, &status, &failedIndex) && status == SNMP_ERRORSTATUS_NOERROR;
}

void WalkTable(PFNSNMPEXTENSIONQUERY query, InterfaceVisitor& visitor) {
    Variable count[] = {Variable(kInterfaceCount)};
    StepOn(query, count);

    Variable row[] = {Variable(kTypeColumn), Variable(kAddressColumn)};
    const auto& [type, address] = row;
    while (StepOn(query, row) && type.LiesUnder(kTypeColumn) && address.LiesUnder(kAddressColumn)) {
        visitor.Visit(type.value.asnValue.number, address.Bytes());
    }
}

}  // namespace

void VisitInterfaces(InterfaceVisitor& visitor) {
    const SocketLayer sockets;
    if (!sockets.Started()) return;
    const LoadedLibrary agent(L"inetmib1.dll");
    PFNSNMPEXTENSIONINIT initialise = nullptr;
    PFNSNMPEXTENSIONQUERY query = nullptr;
    if (!agent.Find("SnmpExtensionInit", initialise) || !agent.Find("SnmpExtensionQuery", query)) return;

    HANDLE trapEvent = nullptr;
    AsnObjectIdentifier firstRegion{};
    if (initialise(GetTickCount(), &trapEvent, &firstRegion)) WalkTable(query, visitor);
}

bool ReadHostNames(HostNames& names) {
    const SocketLayer sockets;
    if (!sockets.Started() || gethostname(names.own, sizeof names.own - 1) != 0) return false;
    if (const hostent* entry = gethostbyname(names.own)) {
        std::snprintf(names.official, sizeof names.official, "%s", entry->h_name);
    }
    return true;
}

uint32_t ProbeInternet(const char* url) {
    wchar_t wide[INTERNET_MAX_URL_LENGTH + 1] = {};
    WidenPath(url, {wide, INTERNET_MAX_URL_LENGTH});
    if (InternetCheckConnectionW(wide, FLAG_ICC_FORCE_CONNECTION, 0)) return 0;
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_NOT_CONNECTED;
}

}  // namespace kiv::os
