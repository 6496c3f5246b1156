#pragma once
// The animation subsystem: once a frame, after the components' updates, it
// advances the tweens, then every enabled animator, then every playing
// particle effect. It also owns the registry of animatable properties.
//
//   engine.addSubsystem(std::make_unique<engine::Animation>(engine));
#include <vector>

#include "platform/Subsystem.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/Tweens.h"

namespace engine {

class Engine;
class Animator;
class ParticleSystem;

class Animation : public Subsystem {
public:
    explicit Animation(Engine& engine);

    // The engine's animation subsystem; it must have been added at set-up.
    static Animation& of(Engine& engine);

    Tweens& tweens() { return tweens_; }
    AnimatedProperties& properties() { return properties_; }
    const AnimatedProperties& properties() const { return properties_; }

    void afterUpdate(float dt) override;

    // Components sign in while they are enabled.
    void add(Animator& a);
    void remove(Animator& a);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    int animatorCount() const { return animators_.live(); }
    int particleSystemCount() const { return particles_.live(); }

private:
    // Members that may sign out while the list is being walked: a slot goes
    // empty and the list closes up afterwards.
    template <class T>
    class Roster {
    public:
        void add(T* item, int& slot) {
            if (slot >= 0) return;
            slot = int(items_.size());
            items_.push_back(item);
        }
        void remove(int& slot) {
            if (slot < 0) return;
            items_[slot] = nullptr;
            slot = -1;
            ++holes_;
        }
        template <class F, class SlotOf>
        void forEach(F&& f, SlotOf slotOf) {
            const size_t count = items_.size();
            for (size_t i = 0; i < count; ++i)
                if (T* item = items_[i]) f(*item);
            if (holes_ == 0) return;
            size_t out = 0;
            for (size_t i = 0; i < items_.size(); ++i)
                if (T* item = items_[i]) {
                    slotOf(*item) = int(out);
                    items_[out++] = item;
                }
            items_.resize(out);
            holes_ = 0;
        }
        int live() const { return int(items_.size()) - holes_; }

    private:
        std::vector<T*> items_;
        int holes_ = 0;
    };

    Engine& engine_;
    Tweens tweens_;
    AnimatedProperties properties_;
    Roster<Animator> animators_;
    Roster<ParticleSystem> particles_;
};

}  // namespace engine
