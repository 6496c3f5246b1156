#pragma once
// The thread of a platform service of ours (the ad network, analytics):
// tasks run there one after another, in the order they were posted. It
// touches nothing of the game; what a task has to tell the game it posts to
// the game's main loop itself.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ads {

class Worker {
public:
    Worker();
    // Drops the tasks that have not run and waits for the one running.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted so far, and every task those posted,
    // has run. Not from a task.
    void waitIdle();
    bool onThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last, so it starts when the rest is ready
};

}  // namespace ads
