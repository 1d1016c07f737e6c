/*
 * Checks how an answer about reachability follows from a list of network interfaces, first with
 * made-up lists, then with the machine's own list and the forced override. The host must list a
 * loopback interface, but it needs no network.
 */
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"

namespace engine {
namespace {

using I = Reachability::Interface;

TEST(Reachability, OnlyAnUpNonLoopbackInterfaceWithARoutableAddressCounts) {
    struct Case {
        const char* what;
        std::vector<I> interfaces;
        bool reachable;
    };
    const Case cases[] = {
        {"nothing at all", {}, false},
        {"loopback only", {{"lo", true, true, "127.0.0.1"}, {"lo", true, true, "::1"}}, false},
        {"a wired address", {{"lo", true, true, "127.0.0.1"}, {"eth0", true, false, "192.0.2.2"}}, true},
        {"an interface that is down", {{"eth0", false, false, "192.0.2.2"}}, false},
        {"link-local addresses only",
         {{"eth0", true, false, "169.254.3.4"}, {"eth0", true, false, "fe80::1"}},
         false},
        {"a global IPv6 address", {{"wlan0", true, false, "2001:db8::5"}}, true},
        {"an fd00 address is not link-local", {{"eth0", true, false, "fd00::2"}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reachability::AnyRoutable(c.interfaces), c.reachable) << c.what;
}

TEST(Reachability, AForcedAnswerWinsOverTheSystemAndLoopbackIsAlwaysListed) {
    const auto system = Reachability::SystemInterfaces();
    bool sawLoopback = false;
    for (const auto& i : system)
        sawLoopback = sawLoopback || i.loopback;
    EXPECT_TRUE(sawLoopback) << "the real interface list was not read";
    Reachability r;
    // Compared with the rule applied to the list just read, so this holds on hosts with or without
    // a network.
    EXPECT_EQ(r.IsReachable(), Reachability::AnyRoutable(system));
    r.forced = false;
    EXPECT_FALSE(r.IsReachable());
    r.forced = true;
    EXPECT_TRUE(r.IsReachable());
}

} // namespace
} // namespace engine
