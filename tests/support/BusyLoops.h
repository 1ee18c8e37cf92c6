#pragma once

#include <atomic>
#include <stop_token>
#include <thread>
#include <vector>

namespace curvillon {

// Threads that do nothing but spin, as long as the object lives: a loaded
// machine, where every other thread waits its turn.
class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i)
            loops_.emplace_back([](const std::stop_token& stop) {
                std::atomic<unsigned long> spins = 0;
                while (!stop.stop_requested())
                    spins.fetch_add(1, std::memory_order_relaxed);
            });
    }

private:
    std::vector<std::jthread> loops_;
};

} // namespace curvillon
