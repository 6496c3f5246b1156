// The platform's ping, only ever to this machine: the loopback answers
// (where the system lets us ping at all), and a text that is no address
// fails at once.
#include "platform/Network.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {
bool canOpenIcmp() {
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            close(fd);
            return true;
        }
    }
    return false;
}
}  // namespace

TEST(Ping, TheLoopbackAnswersQuicklyOrThePingSaysAtOnceThatItCannot) {
    auto ping = engine::startIcmpPing("127.0.0.1");
    for (int i = 0; i < 200 && !ping->isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(ping->isDone());
    if (canOpenIcmp()) {
        EXPECT_GE(ping->time(), 0);
        EXPECT_LT(ping->time(), 120);
    } else {
        EXPECT_EQ(ping->time(), -1);
    }
}

TEST(Ping, NoAddressFailsAtOnce) {
    for (const char* text : {"", "not an address", "8.8.8", "::1"}) {
        auto ping = engine::startIcmpPing(text);
        EXPECT_TRUE(ping->isDone()) << text;
        EXPECT_EQ(ping->time(), -1) << text;
    }
}
