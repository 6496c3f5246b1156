/*
 * Runs posted tasks one by one on a single thread. The mutex guards the queue and both flags;
 * wake_ tells the thread of work or a stop, and idle_ tells waiters that it has run dry.
 */
#include "ads/Worker.h"

#include <cassert>

namespace ads {

Worker::Worker() : thread_([this] { run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void Worker::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void Worker::waitIdle() {
    assert(!onThisThread() && "a task cannot wait for its own worker");
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the last task may still be running.
    idle_.wait(lock, [this] { return stop_ || (tasks_.empty() && !busy_); });
}

void Worker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (stop_) break;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Released during the task, so that it can post further tasks without deadlock.
        lock.unlock();
        task();
        task = nullptr;  // what it held goes here, on this thread, before idle is told
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace ads
