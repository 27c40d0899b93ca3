#include "kivbase/os/hardware_inventory.h"

#include <windows.h>

#include <oleauto.h>
#include <wbemcli.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>

#include "kivbase/os/process_exit.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

constexpr size_t kTextSize = 256;

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
    void operator()(BSTR text) const { SysFreeString(text); }
};

template <class T>
using Held = std::unique_ptr<T, Releaser>;

Held<OLECHAR> ComText(std::string_view text) {
    wchar_t wide[kTextSize];
    return Held<OLECHAR>(SysAllocStringLen(wide, static_cast<UINT>(WidenPath(text, wide))));
}

/// The host's user-interface thread may already be in an apartment of its own.
bool JoinCom() {
    if (OtherThreadsAreGone()) return false;  // a query would wait for threads of COM's own
    HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (result == RPC_E_CHANGED_MODE) result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(result);
}

Held<IWbemServices> Connect() {
    void* created = nullptr;
    if (FAILED(
            CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, &created))) {
        return nullptr;
    }
    const Held<IWbemLocator> locator(static_cast<IWbemLocator*>(created));

    IWbemServices* connected = nullptr;
    if (FAILED(locator->ConnectServer(ComText("ROOT\\CIMV2").get(), nullptr, nullptr, nullptr, 0, nullptr,
                                      nullptr, &connected))) {
        return nullptr;
    }
    Held<IWbemServices> services(connected);
    if (FAILED(CoSetProxyBlanket(connected, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                 RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE))) {
        return nullptr;
    }
    return services;
}

Held<IEnumWbemClassObject> SelectAll(IWbemServices& services, const char* className) {
    char query[kTextSize];
    std::snprintf(query, sizeof query, "SELECT * FROM %s", className);
    IEnumWbemClassObject* objects = nullptr;
    const HRESULT result =
        services.ExecQuery(ComText("WQL").get(), ComText(query).get(),
                           WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, &objects);
    return Held<IEnumWbemClassObject>(SUCCEEDED(result) ? objects : nullptr);
}

Held<IWbemClassObject> NextObject(IEnumWbemClassObject& objects) {
    IWbemClassObject* object = nullptr;
    ULONG count = 0;
    objects.Next(static_cast<LONG>(WBEM_INFINITE), 1, &object, &count);
    return Held<IWbemClassObject>(count > 0 ? object : nullptr);
}

/// Writes the longest beginning that fits with its terminator and holds no half of a character.
void WriteAsUtf8(BSTR text, std::span<char> out) {
    const int room = static_cast<int>(out.size() - 1);
    int length = 0;
    for (int units = std::min(static_cast<int>(SysStringLen(text)), room); units > 0 && length == 0;
         --units) {
        length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, out.data(), room, nullptr,
                                     nullptr);
    }
    out[length] = '\0';
}

bool ReadText(IWbemClassObject& object, const char* property, std::span<char> out) {
    VARIANT value;
    VariantInit(&value);
    const bool isText =
        SUCCEEDED(object.Get(ComText(property).get(), 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR;
    if (isText) WriteAsUtf8(value.bstrVal, out);
    VariantClear(&value);
    return isText;
}

}  // namespace

HardwareInventory::HardwareInventory() : m_joinedCom(JoinCom()) {
    if (m_joinedCom) m_services = Connect().release();
    m_connected = m_services != nullptr;
}

HardwareInventory::~HardwareInventory() {
    if (m_services) static_cast<IWbemServices*>(m_services)->Release();
    if (m_joinedCom) CoUninitialize();
}

bool HardwareInventory::Read(const char* className, const char* property, std::span<char> out) {
    const auto objects =
        m_services ? SelectAll(*static_cast<IWbemServices*>(m_services), className) : nullptr;
    if (!objects) return false;
    while (const auto object = NextObject(*objects)) {
        if (ReadText(*object, property, out)) return true;
    }
    return false;
}

}  // namespace kiv::os
