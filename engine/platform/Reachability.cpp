/*
 * Decides whether the machine has a usable network address without sending anything. IsReachable
 * returns the forced answer if one is set; otherwise SystemInterfaces collects the addresses and
 * AnyRoutable looks for one that qualifies.
 */
#include "engine/platform/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

namespace engine {

namespace {

bool LinkLocal(std::string_view address) {
    // 169.254.0.0/16 and fe80::/10 never leave the local link.
    if (address.starts_with("169.254."))
        return true;
    // A /10 prefix fixes ten bits, so the third hex digit runs from 8 to b: fe9a:: matches, fec0::
    // doesn't.
    if (address.size() >= 4 && (address[0] == 'f' || address[0] == 'F') &&
        (address[1] == 'e' || address[1] == 'E')) {
        const char third = address[2];
        return third == '8' || third == '9' || third == 'a' || third == 'b' || third == 'A' || third == 'B';
    }
    return false;
}

} // namespace

bool Reachability::AnyRoutable(const std::vector<Interface>& interfaces) {
    for (const auto& i : interfaces)
        if (i.up && !i.loopback && !i.address.empty() && !LinkLocal(i.address))
            return true;
    return false;
}

std::vector<Reachability::Interface> Reachability::SystemInterfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which AnyRoutable reports as not reachable.
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries without an address carry a null pointer here.
        if (!a->ifa_addr)
            continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ifa_addr)->sin6_addr);
        if (!inet_ntop(family, raw, text, sizeof text))
            continue;
        // One entry is made per address, so an interface with both IPv4 and IPv6 appears more than
        // once.
        Interface i;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        i.address = text;
        out.push_back(std::move(i));
    }
    freeifaddrs(list);
    return out;
}

bool Reachability::IsReachable() const {
    return forced ? *forced : AnyRoutable(SystemInterfaces());
}

} // namespace engine
