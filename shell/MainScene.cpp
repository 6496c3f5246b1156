/*
 * Runs a round of timed moves in which each step leads to the next. truck_move shows one truck and
 * slides the carrier in, movefun stops the wheels and starts the standing animation, anime_fun0
 * slides the carrier out, and movefun2 puts it back and calls truck_move again. The tween
 * callbacks hold a handle to this object, so one that ends after the screen is gone calls nothing.
 */
#include "shell/MainScene.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace {
// Local x of the carrier where it stops in view, and where it has left it.
constexpr float kStopX = 17.62f;
constexpr float kGoneX = 46.9f;
constexpr float kBackX = -5.f;
}  // namespace

void MainScene::start() {
    log().info("Start");
    truck_move();
}

void MainScene::truck_move() {
    for (auto& t : listoftruck)
        if (t) t->setActive(false);
    // Four trucks draw from 0 to 2. An empty list gives 0 too, which the test against count below
    // keeps from being used as an index.
    const int count = int(listoftruck.size());
    // The last truck of the list is never drawn; with one truck it is the one.
    value = count > 1 ? random().range(0, count - 1) : 0;
    if (value < count && listoftruck[value]) listoftruck[value]->setActive(true);

    if (objmove) {
        engine::Handle<MainScene> self(this);
        engine::Animation::of(engine()).tweens().localMoveX(
            *objmove, kStopX, 2, {.ease = engine::Ease::Linear, .onComplete = [self] {
                                      if (self) self->movefun();
                                  }});
    }
    spinWheels();
}

// Each wheel makes 360 turns in 5 seconds, 72 a second. The loop would then turn back, but the
// drives last 2 and 3 seconds, so stopWheels ends it within the first pass.
void MainScene::spinWheels() {
    auto& tweens = engine::Animation::of(engine()).tweens();
    for (auto& w : listofwheel)
        if (w)
            tweens.localRotate(*w, {0, 0, -360 * 360.f}, 5,
                               {.ease = engine::Ease::Linear,
                                .loops = -1,
                                .loopType = engine::LoopType::PingPong,
                                .relative = true});
}

void MainScene::stopWheels() {
    auto& tweens = engine::Animation::of(engine()).tweens();
    for (auto& w : listofwheel)
        if (w) tweens.kill(*w);
}

void MainScene::movefun() {
    log().info("COmplete Function");
    stopWheels();
    if (!listofthings.empty() && listofthings[0])
        if (auto* anim = listofthings[0]->getComponent<engine::Animator>()) {
            // Rebind before enabling, so that the animation begins from its start on each round.
            anim->rebind();
            anim->setEnabled(true);
        }
}

void MainScene::anime_fun0() {
    if (objmove) {
        engine::Handle<MainScene> self(this);
        engine::Animation::of(engine()).tweens().localMoveX(
            *objmove, kGoneX, 3, {.ease = engine::Ease::Linear, .onComplete = [self] {
                                      if (self) self->movefun2();
                                  }});
    }
    spinWheels();
}

void MainScene::movefun2() {
    log().info("COmplete Function");
    stopWheels();
    if (objmove) {
        engine::Vec3 p = objmove->transform().localPosition();
        // The height is kept and z becomes 0. This must come before truck_move, whose tween starts
        // from where the carrier stands.
        objmove->transform().setLocalPosition({kBackX, p.y, 0});
    }
    truck_move();
}

const engine::MethodTable& MainScene::methods() const {
    static const auto table = engine::MethodTable::of<MainScene>({
        {"truck_move", &MainScene::truck_move},
        {"anime_fun0", &MainScene::anime_fun0},
        {"movefun", &MainScene::movefun},
        {"movefun2", &MainScene::movefun2},
    });
    return table;
}
