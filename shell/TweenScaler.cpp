/*
 * Drives one scale tween at a time, held in tween_, which is killed before a new one starts and
 * when the object is disabled. ScaleTo runs from the present scale to EndPoint; ScaleFrom jumps to
 * EndPoint and runs back to the rest scale.
 */
#include "shell/TweenScaler.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"

void TweenScaler::onEnable() {
    PlayTween();
}

void TweenScaler::onDisable() {
    // Killed first, so that a running tween cannot write over the small scale set next.
    tween_.kill();
    transform().setLocalScale({0.1f, 0.1f, 1});
}

void TweenScaler::PlayTween() {
    tween_.kill();
    engine::TweenOptions options{.ease = EaseType, .delay = delay};
    if (loopType != LoopType::none) {
        options.loops = -1;
        options.loopType =
            loopType == LoopType::pingPong ? engine::LoopType::PingPong : engine::LoopType::Restart;
    }
    auto& tweens = engine::Animation::of(engine()).tweens();
    const engine::Vec3 scale = transform().localScale();
    if (toTransform == ToTransform::ScaleTo) {
        tween_ = tweens.scaleXY(object(), {EndPoint.x, EndPoint.y}, time, options);
        return;
    }
    // Taken at the first ScaleFrom play only: a replay halfway through a tween would otherwise
    // record a passing scale as the rest.
    if (!restKnown_) restScale_ = scale, restKnown_ = true;
    transform().setLocalScale({EndPoint.x, EndPoint.y, scale.z});
    tween_ = tweens.scaleXY(object(), {restScale_.x, restScale_.y}, time, options);
}

const engine::MethodTable& TweenScaler::methods() const {
    static const auto table = engine::MethodTable::of<TweenScaler>({
        {"PlayTween", &TweenScaler::PlayTween},
    });
    return table;
}
