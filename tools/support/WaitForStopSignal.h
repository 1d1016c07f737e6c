#pragma once

#include <chrono>
#include <csignal>
#include <thread>

namespace tools {

// Blocks until SIGINT or SIGTERM arrives: how the reference servers run until stopped.
inline void WaitForStopSignal() {
    static volatile std::sig_atomic_t stop = 0;
    stop = 0;
    const auto onSignal = [](int) { stop = 1; };
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace tools
