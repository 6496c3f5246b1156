/*
 * Runs one balloon game: start resets the counters, publishes the instance and launches the spawn
 * sequence, which goes round until Baloon_GameOver clears isBaloon. Baloon_Pressed adds pops and
 * coins to the counters here, and Baloon_Score reads them at the end.
 */
#include "balloons/Baloon_Handler.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SoundManager.h"

void Baloon_Handler::start() {
    maxPop = 0;
    EarnCoin = 0;
    instance = this;
    isBaloon = true;
    // Two fingers pop two balloons, whatever the home screen chose for the run.
    multiTouchBefore_ = engine().services().multiTouch;
    // Tells onDestroy that a value was saved; without it, a handler destroyed before its start
    // would write back a mere default.
    multiTouchSet_ = true;
    engine().services().setMultiTouch(true);
    engine().input().multiTouch = true;
    // The settings' sound switch silences this game's own sources too.
    if (SoundManager::soundOn != 1)
        for (engine::AudioSource* source : scene().findObjectsOfType<engine::AudioSource>(true))
            if (!source->object().keptAcrossLoads()) source->setMute(true);
    startSequence(SpawnBaloons(), "SpawnBaloons");
}

void Baloon_Handler::onDestroy() {
    if (!multiTouchSet_) return;
    engine().services().setMultiTouch(multiTouchBefore_);
    engine().input().multiTouch = multiTouchBefore_;
}

engine::Sequence Baloon_Handler::SpawnBaloons() {
    // A spawn already waiting when the game ends still brings its balloon.
    do {
        co_await engine::Wait(0.5);
        SpawnOne();
    } while (isBaloon);
}

void Baloon_Handler::SpawnOne() {
    if (!Baloon || Point.empty() || Balonsprite.empty()) return;
    engine::Object* point = Point[random().range(0, int(Point.size()))].get();
    // An empty spawn point costs this one balloon; the sequence carries on.
    if (!point) return;
    engine::Object& copy = scene().instantiate(*Baloon);
    copy.transform().setPosition(point->transform().position());
    copy.transform().setRotation(point->transform().rotation());
    // Baloon_Pressed::start looks its burst colour up by this field, so it must read it before the
    // next spawn overwrites it.
    baloonId = random().range(0, int(Balonsprite.size()));
    if (auto* picture = copy.getComponent<engine::SpriteRenderer>())
        picture->sprite = Balonsprite[baloonId];
    if (copy.childCount() > 0) {
        engine::Object& coin = *copy.child(0);
        coin.setActive(false);
        // The draw gives 0 to 4, and 3 or 4 shows the coin.
        if (random().range(0, 5) >= 3) {
            coin.setActive(true);
            log().info("coin");
        }
    }
    // Switched on last, once place, picture and coin are settled.
    copy.setActive(true);
}

void Baloon_Handler::CoinPlayMethod() {
    if (coinPLay) coinPLay->play();
}

const engine::MethodTable& Baloon_Handler::methods() const {
    static const auto table = engine::MethodTable::of<Baloon_Handler>({
        {"CoinPlayMethod", &Baloon_Handler::CoinPlayMethod},
        {"SpawnBaloons", &Baloon_Handler::SpawnBaloons},
    });
    return table;
}
