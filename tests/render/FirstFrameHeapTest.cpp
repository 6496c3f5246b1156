// The memory faulted in ahead is what the main thread's next big allocations
// get, without a fault of their own; once the first frame is shown, what it
// did not use goes back to the system.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/render/FirstFrameHeap.h"

using engine::FirstFrameHeap;

namespace {

[[maybe_unused]] long faultsHere() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

[[maybe_unused]] long residentPages() {
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident;
}

}  // namespace

TEST(FirstFrameHeap, ItsMemoryIsTakenWithoutFaultsAndTheRestGoesBack) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const long page = sysconf(_SC_PAGESIZE);
    const long residentBefore = residentPages();
    // Taking it costs the caller hardly a fault: the thread touches it.
    const long beforeStart = faultsHere();
    auto heap = FirstFrameHeap::start(48 << 20);
    ASSERT_TRUE(heap);
    EXPECT_LT(faultsHere() - beforeStart, 100) << "taking 48 MB faulted on the caller";
    heap->ready();
    // Three pictures' worth, written as an upload writes them.
    const long before = faultsHere();
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < 3; ++i) pictures.emplace_back(size_t(8) << 20, uint8_t(i));
    const long taken = faultsHere() - before;
    EXPECT_LT(taken, 24l * 1024 * 1024 / page / 10) << "24 MB written, " << taken << " faults";
    pictures.clear();
    heap.reset();
    const long kept = residentPages() - residentBefore;
    EXPECT_LT(kept * page, 8l << 20) << "the unused memory stayed: " << kept * page / 1024 << " KB";
#else
    EXPECT_FALSE(FirstFrameHeap::start(48 << 20)) << "another allocator's heap is left alone";
#endif
    EXPECT_FALSE(FirstFrameHeap::start(0));
}
