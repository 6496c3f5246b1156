#include "platform/render/FirstFrameHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define CARWASH_OWN_HEAP 1
#include <malloc.h>
#endif

namespace engine {

namespace {
// Blocks the C library still takes from its heap when told to (it maps
// larger ones apart): taking one costs the main thread a fault or two, where
// blocks below its usual threshold cost one fault each 64 KB.
constexpr size_t kBlock = size_t(16) << 20;
// The C library's own: blocks above this are mapped apart from the heap.
constexpr int kDefaultMmapThreshold = 128 * 1024;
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
    std::vector<std::pair<void*, size_t>> blocks;
    blocks.reserve(bytes / kBlock + 1);
    // The heap grows once for all of them.
    mallopt(M_TOP_PAD, int(std::min(bytes, size_t(std::numeric_limits<int>::max()))));
    mallopt(M_MMAP_THRESHOLD, int(2 * kBlock));  // a block and its header stay in the heap
    for (size_t taken = 0; taken < bytes; taken += kBlock) {
        const size_t n = std::min(kBlock, bytes - taken);
        if (void* b = std::malloc(n)) blocks.push_back({b, n});
    }
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    std::unique_ptr<FirstFrameHeap> heap(new FirstFrameHeap);
    heap->thread_ = std::thread([blocks = std::move(blocks)] {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        for (auto [b, n] : blocks)
            for (size_t at = 0; at < n; at += page) static_cast<volatile char*>(b)[at] = 0;
        // Side by side, they join the heap's free top as one piece.
        for (auto [b, n] : blocks) std::free(b);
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
