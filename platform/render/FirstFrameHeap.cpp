#include "platform/render/FirstFrameHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define CARWASH_OWN_HEAP 1
#include <malloc.h>
#endif

namespace engine {

namespace {
// Below the smallest size the C library maps apart from its heap (128 KB),
// so that every block comes from the heap, one after another.
constexpr size_t kBlock = 64 * 1024;
// The C library's own: a free top of the heap above this goes back to the system.
constexpr int kDefaultTrim = 128 * 1024;
// The C library's own: how much more the heap grows than it is asked to.
constexpr int kDefaultTopPad = 128 * 1024;
constexpr size_t kMost = size_t(64) << 20;
}  // namespace

size_t FirstFrameHeap::forWindow(int width, int height) {
    return std::min(kMost, size_t(std::max(0, width)) * size_t(std::max(0, height)) * 4 * 6);
}

std::unique_ptr<FirstFrameHeap> FirstFrameHeap::start(size_t bytes) {
#if CARWASH_OWN_HEAP
    if (bytes == 0) return nullptr;
    // What is freed stays in the heap until the first frame is shown: the
    // blocks below first of all.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    // The heap grows once for all of them.
    mallopt(M_TOP_PAD, int(std::min(bytes, size_t(std::numeric_limits<int>::max()))));
    for (size_t taken = 0; taken < bytes; taken += kBlock)
        if (void* b = std::malloc(kBlock)) blocks.push_back(b);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    std::unique_ptr<FirstFrameHeap> heap(new FirstFrameHeap);
    heap->thread_ = std::thread([blocks = std::move(blocks)] {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        for (void* b : blocks)
            for (size_t at = 0; at < kBlock; at += page) static_cast<volatile char*>(b)[at] = 0;
        // Side by side, they join the heap's free top as one piece.
        for (void* b : blocks) std::free(b);
    });
    return heap;
#else
    (void)bytes;
    return nullptr;
#endif
}

void FirstFrameHeap::ready() {
    if (thread_.joinable()) thread_.join();
}

FirstFrameHeap::~FirstFrameHeap() {
    ready();
#if CARWASH_OWN_HEAP
    mallopt(M_TRIM_THRESHOLD, kDefaultTrim);
    malloc_trim(0);
#endif
}

}  // namespace engine
