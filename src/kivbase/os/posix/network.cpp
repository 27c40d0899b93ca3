#include "kivbase/os/network.h"

#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace kiv::os {
namespace {

constexpr uint32_t kNameNotResolved = 12007;
constexpr uint32_t kCannotConnect = 12029;

using Addresses = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

Addresses LookUp(const char* host, const char* service) {
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    return {getaddrinfo(host, service, &hints, &found) == 0 ? found : nullptr, freeaddrinfo};
}

/// The host of "scheme://host:port/path", with its port or else its scheme, which also names a service.
Addresses LookUpUrl(std::string_view url) {
    constexpr std::string_view kAfterScheme = "://";
    std::string_view service = "http";
    if (const size_t end = url.find(kAfterScheme); end != url.npos) {
        service = url.substr(0, end);
        url.remove_prefix(end + kAfterScheme.size());
    }
    const std::string_view authority = url.substr(0, url.find('/'));
    const std::string_view host = authority.substr(0, authority.find(':'));
    if (host.size() < authority.size()) service = authority.substr(host.size() + 1);

    char hostText[NI_MAXHOST] = {};
    char serviceText[NI_MAXSERV] = {};
    host.copy(hostText, sizeof hostText - 1);
    service.copy(serviceText, sizeof serviceText - 1);
    return LookUp(hostText, serviceText);
}

bool Connects(const addrinfo& address) {
    constexpr timeval kPatience{10, 0};
    const int link = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (link < 0) return false;
    setsockopt(link, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    const bool connected = connect(link, address.ai_addr, address.ai_addrlen) == 0;
    close(link);
    return connected;
}

}  // namespace

void VisitInterfaces(InterfaceVisitor& visitor) {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        visitor.Visit(link.sll_hatype == ARPHRD_ETHER ? kEthernetInterface : kOtherInterface,
                      {link.sll_addr, std::min<size_t>(link.sll_halen, sizeof link.sll_addr)});
    }
    freeifaddrs(interfaces);
}

bool ReadHostNames(HostNames& names) {
    if (gethostname(names.own, sizeof names.own - 1) != 0) return false;
    if (const Addresses found = LookUp(names.own, nullptr); found && found->ai_canonname) {
        std::snprintf(names.official, sizeof names.official, "%s", found->ai_canonname);
    }
    return true;
}

uint32_t ProbeInternet(const char* url) {
    const Addresses found = LookUpUrl(url);
    for (const addrinfo* address = found.get(); address; address = address->ai_next) {
        if (Connects(*address)) return 0;
    }
    return found ? kCannotConnect : kNameNotResolved;
}

}  // namespace kiv::os
