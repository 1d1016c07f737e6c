#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whether the network can be reached, the way a phone reports it: some interface other than
// loopback is up and carries an address that can leave the machine (not only link-local).
// A forced answer (the offline setting, airplane mode for tests and QA) wins over the real check.
class Reachability {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        // Textual address: dotted IPv4 or IPv6.
        std::string address;
    };

    // The real check, from the system's interface list (cheap: no packet is sent).
    bool IsReachable() const;
    // The decision for a given interface list, kept apart so it can be checked on any machine.
    static bool AnyRoutable(const std::vector<Interface>& interfaces);
    static std::vector<Interface> SystemInterfaces();

    std::optional<bool> forced;
};

} // namespace engine
