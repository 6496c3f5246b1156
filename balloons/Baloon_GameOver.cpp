/*
 * Ends the balloon game when the Player collider arrives: the panel shows at once, while a
 * sequence waits 0.3 s, has Baloon_Score fill it and switches this object off.
 */
#include "balloons/Baloon_GameOver.h"

#include "balloons/Baloon_Handler.h"
#include "balloons/Baloon_Score.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

void Baloon_GameOver::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (GameOver) GameOver->setActive(true);
    // SpawnBaloons tests this flag after each spawn and leaves its loop.
    if (Baloon_Handler* handler = Baloon_Handler::instance.get()) handler->isBaloon = false;
    if (GameOverbg) {
        GameOverbg->setActive(true);
        engine::Animation::of(engine()).tweens().scale(*GameOverbg, 1.2f, 0.5f);
    }
    startSequence(ShowResult(), "ShowResult");
}

engine::Sequence Baloon_GameOver::ShowResult() {
    co_await engine::Wait(0.3);
    if (Baloon_Score* score = Baloon_Score::instance.get()) score->OnCheckLevelFailed();
    // Once: the trigger goes with the game.
    object().setActive(false);
}
