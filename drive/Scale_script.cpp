/*
 * Starts up to two endless tweens on its own object, each only if its setting is not zero.
 */
#include "drive/Scale_script.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"

void Scale_script::start() {
    log().info("i m in rotation0");
    engine::Tweens& tweens = engine::Animation::of(engine()).tweens();
    const engine::TweenOptions forever{
        .ease = engine::Ease::Linear, .loops = -1, .loopType = engine::LoopType::PingPong};
    // One non-zero part is enough: (1.2, 0) starts the pulse, with 0 as the y target.
    if (scale_pos.x != 0 || scale_pos.y != 0) tweens.scaleXY(object(), scale_pos, 0.6f, forever);
    if (rot_z != 0) {
        log().info("i m in rotation1");
        tweens.shakeRotation(object(), 0.6f, {.strength = {0, 0, rot_z}}, forever);
    }
}
