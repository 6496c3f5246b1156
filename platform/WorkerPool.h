#pragma once
// A few threads that decode files in the background. A job gets only what it
// is given (a path, bytes) and hands back plain data (pixels, PCM) through a
// future; the main thread turns that into textures and sound buffers. Jobs
// run in the order they were given. Destroying the pool drops the jobs not
// yet started (their futures then hold broken_promise) and waits for the
// running ones.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class T>
    std::future<T> submit(std::function<T()> job) {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
        std::future<T> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }
    // A job whose result the caller collects its own way.
    void post(std::function<void()> job);

    // A sensible number of decoding threads for this machine, leaving one
    // core to the main thread.
    static int defaultThreads(int most);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
