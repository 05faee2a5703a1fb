/*
 * Decides from interface flags alone, sending nothing, so true doesn't promise that a given host
 * answers.
 */
#include "game/localization/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Sources {

bool NetworkReachability::IsReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        unsigned flags = entry->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // The list is the caller's to free once getifaddrs has succeeded.
    freeifaddrs(interfaces);
    return reachable;
}

} // namespace Sources
