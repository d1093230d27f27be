/*
 * Runs the task on its own thread, started by the constructor; the mutex is held only while
 * waiting, so the destructor's stop flag is seen between runs.
 */
#include "platform/os/PeriodicWorker.h"

namespace velkaro::os {

PeriodicWorker::PeriodicWorker(std::chrono::milliseconds interval, std::function<void()> task)
    : interval_(interval), task_(std::move(task)), thread_(&PeriodicWorker::run, this) {}

PeriodicWorker::~PeriodicWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PeriodicWorker::run() {
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        next += interval_;
        if (wake_.wait_until(lock, next, [this] { return stop_; })) {
            return;
        }
        lock.unlock();
        task_();
        auto now = std::chrono::steady_clock::now();
        // Example: interval 100 ms, a run due at 100 ends at 350; 350 is past 200, so the next run
        // is due at 450.
        if (now > next + interval_) {
            next = now;
        }
        lock.lock();
    }
}

}  // namespace velkaro::os
