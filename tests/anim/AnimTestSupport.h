#pragma once
// What the animation tests share: a harness whose engine has the Animation
// subsystem, and a component that records the calls animation events make.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/testing/Harness.h"

namespace animtest {

inline engine::testing::HarnessOptions withAnimation(uint32_t seed = 1) {
    engine::testing::HarnessOptions o;
    o.seed = seed;
    o.setup = [](engine::Engine& e) { e.addSubsystem(std::make_unique<engine::Animation>(e)); };
    return o;
}

// Notes the game time of every call an animation event makes.
class EventProbe : public engine::Behaviour<EventProbe> {
public:
    std::vector<double> hits;
    std::vector<std::string> notes;
    void Hit() { hits.push_back(time().time); }
    void Note(std::string what) { notes.push_back(what); }
    const engine::MethodTable& methods() const override {
        static const auto table = engine::MethodTable::of<EventProbe>({
            {"Hit", &EventProbe::Hit},
            {"Note", &EventProbe::Note},
        });
        return table;
    }
};

}  // namespace animtest
