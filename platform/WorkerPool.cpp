/*
 * Runs posted jobs on a fixed set of threads that share one mutex-guarded queue and sleep on one
 * condition variable.
 */
#include "platform/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    // Declared outside the locked block, so the dropped jobs and their captures are destroyed
    // after the join and without the lock held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

int WorkerPool::defaultThreads(int most) {
    // The count may be reported as 0; the resulting -1 is clamped to 1.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, std::max(1, most));
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other workers can fetch jobs and this one may itself post.
        job();
    }
}

}  // namespace engine
