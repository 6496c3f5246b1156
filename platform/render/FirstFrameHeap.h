#pragma once
// Faults in, on a thread of its own, the memory the window's GL takes for
// its first frame (its frame buffers, the first screen's pictures) while the
// game starts. A software GL writes every byte of that memory from the main
// thread, and each fresh page cost a fault there: about 10,000 of them, 10
// to 15 ms of a windowed start. The memory is taken from the heap the main
// thread allocates from, touched on the thread and given back, so that the
// GL's allocations find it ready. Until the first frame is shown the heap
// keeps what is freed; then whatever the frame did not use goes back to
// the system and the heap trims itself as before.
//
// With the C library's own allocator only; elsewhere (a sanitizer's, another
// C library) start() gives nothing.
#include <cstddef>
#include <memory>
#include <thread>

namespace engine {

class FirstFrameHeap {
public:
    // On the main thread, whose heap the GL allocates from.
    static std::unique_ptr<FirstFrameHeap> start(size_t bytes);
    // The first frame is shown: waits for the thread and returns the unused rest.
    ~FirstFrameHeap();
    FirstFrameHeap(const FirstFrameHeap&) = delete;
    FirstFrameHeap& operator=(const FirstFrameHeap&) = delete;

    // Waits until the memory is faulted in and back in the heap. The window
    // need not: what it allocates before then is only not faulted in ahead.
    void ready();

    // The memory for the first frame of a window of this size: its frame
    // buffers and a first screen of pictures, about six frames' worth.
    static size_t forWindow(int width, int height);

private:
    FirstFrameHeap() = default;

    std::thread thread_;
};

}  // namespace engine
