#pragma once
// Plays a scale animation whenever its object is enabled, and leaves the
// object small (0.1, 0.1, 1) when it is disabled, ready to grow again.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/anim/Easing.h"
#include "platform/anim/Tween.h"

class TweenScaler : public engine::Behaviour<TweenScaler> {
public:
    enum class ToTransform { ScaleTo = 0, ScaleFrom = 1 };
    enum class LoopType { none, loop, pingPong };

    engine::Ease EaseType = engine::Ease::Linear;
    LoopType loopType = LoopType::none;
    ToTransform toTransform = ToTransform::ScaleTo;
    engine::Vec3 EndPoint{1, 1, 1};  // x and y are used
    float time = 1;                  // seconds
    float delay = 0;                 // seconds

    void onEnable() override;
    void onDisable() override;
    void PlayTween();
    const engine::MethodTable& methods() const override;

private:
    engine::Tween tween_;
    // The scale a ScaleFrom returns to: the one the object was made with,
    // not the small one a disable leaves behind.
    engine::Vec3 restScale_{};
    bool restKnown_ = false;
};
