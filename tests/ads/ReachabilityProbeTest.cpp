// The reachability probe with a ping the test controls: answered in time
// and quickly, slow, failed, or never answered.
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/CheckInternetConnectivity_CB.h"
#include "platform/Network.h"
#include "platform/Scene.h"

namespace {
// Answers after a number of polls with a given round trip (-1: no answer);
// polls < 0: never answers.
class ControlledPing : public engine::Ping {
public:
    ControlledPing(int polls, int ms) : polls_(polls), ms_(ms) {}
    // Each poll counts down once: with polls_ at 3 the calls return false, false, true, and the
    // ping then stays done at 0. A negative count is never touched, so it never reaches 0.
    bool isDone() override {
        if (polls_ < 0) return false;
        if (polls_ > 0) --polls_;
        return polls_ == 0;
    }
    // Gives -1 until the countdown has ended, so a round trip read too early looks like no answer.
    int time() const override { return polls_ == 0 ? ms_ : -1; }

private:
    int polls_, ms_;
};

struct ProbeCase {
    int polls, ms;
    bool reachable;
};
}  // namespace

class ReachabilityProbe : public AdsFixture, public ::testing::WithParamInterface<ProbeCase> {
protected:
    ReachabilityProbe()
        : AdsFixture([this](engine::Engine& e) {
              e.services().pinger = [this](const std::string& address) {
                  pinged.push_back(address);
                  return std::make_unique<ControlledPing>(GetParam().polls, GetParam().ms);
              };
          }) {}
    // Builds the scene on the first call and afterwards returns the same instance, so a test can
    // call it repeatedly without resetting busy or tempTime.
    CheckInternetConnectivity_CB& probe() {
        if (!h.find("Probe"))
            buildServiceScene({}, [](engine::Engine& en) {
                en.scene().createObject("Probe").addComponent<CheckInternetConnectivity_CB>();
            });
        return *CheckInternetConnectivity_CB::_instance;
    }
    std::vector<std::string> pinged;
};

TEST_P(ReachabilityProbe, ReachableOnlyWhenAnsweredInTimeAndUnder120Milliseconds) {
    const ProbeCase c = GetParam();
    int answers = 0;
    // Starts as the opposite of the expected result, so a callback that never comes cannot pass
    // the check.
    bool reachable = !c.reachable;
    auto action = [&](bool r, CheckInternetConnectivity_CB&) {
        ++answers;
        reachable = r;
    };
    probe().CheckInternetConnection(action);
    probe().CheckInternetConnection(action);  // ignored while busy
    EXPECT_TRUE(probe().busy);
    h.runFor(1.5);  // past the one-second time-out
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(reachable, c.reachable);
    EXPECT_FALSE(probe().busy);
    EXPECT_EQ(probe().tempTime, 0.f);
    // A single ping shows that the second request was dropped before it reached the network.
    ASSERT_EQ(pinged.size(), 1u);
    EXPECT_EQ(pinged[0], "8.8.8.8") << "the address setting, through the probe of the test";

    probe().CheckPing("127.0.0.1", action);  // another address, no guard
    h.runFor(1.5);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(pinged.back(), "127.0.0.1");
}

// 119 and 120 pin the limit as strictly below 120. The -1 case needs its own rejection, since -1
// is also below 120.
INSTANTIATE_TEST_SUITE_P(Pings, ReachabilityProbe,
                         ::testing::Values(ProbeCase{3, 119, true},   // quick
                                           ProbeCase{3, 120, false},  // slow
                                           ProbeCase{3, -1, false},   // came back with nothing
                                           ProbeCase{-1, 0, false}),  // never: timed out
                         [](const ::testing::TestParamInfo<ProbeCase>& i) {
                             // Tested before ms because the timed-out case has ms 0 and would
                             // otherwise be named "Answered0ms".
                             if (i.param.polls < 0) return std::string("TimedOut");
                             if (i.param.ms < 0) return std::string("NoAnswer");
                             return "Answered" + std::to_string(i.param.ms) + "ms";
                         });
