#pragma once
// NetworkReachability: whether this device can reach a network at all: some network interface
// other than the loopback one is up and running.
namespace Sources {

class NetworkReachability {
public:
    static bool IsReachable();
};

} // namespace Sources
