// Core engine figures: the cost of a frame full of idle components and of
// resuming one timed sequence.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

using namespace engine;

namespace {

// The empty override leaves a frame nothing to pay for but reaching each component.
class Idle : public Behaviour<Idle> {
public:
    void update() override {}
};

class Looper : public Behaviour<Looper> {
public:
    long long resumes = 0;
    // Never finishes: each frame resumes it once, and it suspends again at once, so the sequence
    // count stays constant through the timing.
    Sequence loop() {
        while (true) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

// Sorts its own copy and takes the upper middle value; the list must not be empty.
double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times whole engine steps over 1000 objects with ten Idle components each, 10,000 in all. Ten
// steps run first without being timed.
double frameWith10kComponents() {
    Engine e;
    e.log().setEchoToStderr(false);
    e.scenes().registerScene("Bench", [](Engine& en) {
        for (int i = 0; i < 1000; ++i) {
            auto& o = en.scene().createObject("O" + std::to_string(i));
            for (int k = 0; k < 10; ++k) o.addComponent<Idle>();
        }
    });
    e.scenes().loadSceneNow("Bench");
    for (int i = 0; i < 10; ++i) e.step(1.f / 60);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        e.step(1.f / 60);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    return medianMs(times);
}

// Times a step with 10,000 live sequences against a step of an empty engine, and spreads the
// difference over the sequences.
double sequenceResumeNs() {
    Engine e;
    e.log().setEchoToStderr(false);
    constexpr int kSequences = 10000;
    e.scenes().registerScene(
        "Bench", [](Engine& en) { en.scene().createObject("Host").addComponent<Looper>(); });
    e.scenes().loadSceneNow("Bench");
    e.step(1.f / 60);
    auto* host = e.scene().find("Host")->getComponent<Looper>();
    // All the sequences run on one component and share its resumes counter.
    for (int i = 0; i < kSequences; ++i) host->startSequence(host->loop(), "loop");
    // One frame with no sequences is the baseline; the difference is resuming.
    Engine empty;
    empty.log().setEchoToStderr(false);
    std::vector<double> with, without;
    // Both engines step in the same pass, so a slow spell of the machine tends to touch both
    // lists.
    for (int i = 0; i < 100; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        e.step(1.f / 60);
        auto t1 = std::chrono::steady_clock::now();
        empty.step(1.f / 60);
        auto t2 = std::chrono::steady_clock::now();
        with.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        without.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    // With medians of 510,000 ns and 10,000 ns, for example, this gives 50 ns for each resume.
    return (medianMs(with) - medianMs(without)) / kSequences;
}

}  // namespace

int main() {
    std::printf("BENCH core.frame_10k_components %.4f ms\n", frameWith10kComponents());
    std::printf("BENCH core.sequence_resume %.1f ns\n", sequenceResumeNs());
    return 0;
}
