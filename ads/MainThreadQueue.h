#pragma once
// Work handed to the game's main loop from other threads: any thread posts,
// the main loop runs what has arrived, once a frame. This is the only way
// an answer of the ad network or analytics reaches a game object.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ads {

class MainThreadQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Main thread: runs what has arrived so far, oldest first; what those
    // calls post waits for the next run. Returns how many ran.
    int runPending() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(pending_);
        }
        for (auto& fn : now) fn();
        return int(now.size());
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

// A queue owned by one component: a copy of the component gets a queue of
// its own, never a share of another's work.
class OwnQueue {
public:
    OwnQueue() : queue_(std::make_shared<MainThreadQueue>()) {}
    OwnQueue(const OwnQueue&) : OwnQueue() {}
    OwnQueue& operator=(const OwnQueue&) { return *this; }
    MainThreadQueue* operator->() const { return queue_.get(); }
    // For a thread that posts: it keeps the queue alive, never the component.
    std::shared_ptr<MainThreadQueue> shared() const { return queue_; }

private:
    std::shared_ptr<MainThreadQueue> queue_;
};

}  // namespace ads
