// The browser helper of an opened address is reaped once it ends, so a long
// game leaves no dead processes behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Engine.h"
#include "platform/testing/Harness.h"

TEST(Services, TheBrowserHelperIsReapedInTheFramesAfterItEnds) {
    engine::testing::Harness h;
    engine::Services& services = h.engine().services();
    services.launchBrowser = true;
    services.browser = "true";  // ends at once and opens nothing
    services.openURL("https://example.org/privacy");
    services.openURL("https://example.org/rate");
    ASSERT_EQ(h.log().count(engine::LogLevel::Warning), 0);
    for (int frame = 0; frame < 500 && services.reapHelpers() > 0; ++frame) {
        usleep(2000);
        h.step();
    }
    EXPECT_EQ(services.reapHelpers(), 0);
    // Nothing is left for anyone to reap: no zombie of ours.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}
