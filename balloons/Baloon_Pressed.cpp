/*
 * Gives a balloon its burst colour and handles the finger that pops it. start copies the colour
 * for the id Baloon_Handler drew last; onPointerDown then counts the pop, plays burst and sound,
 * pays a coin that is showing and destroys the balloon. A missing handler, effect or text skips
 * only its own step.
 */
#include "balloons/Baloon_Pressed.h"

#include <string>

#include "balloons/Baloon_Handler.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"

void Baloon_Pressed::start() {
    if (Baloon_Handler* handler = Baloon_Handler::instance.get()) {
        const int id = handler->baloonId;
        // An id with no colour in the list leaves saveColor as it was.
        if (id >= 0 && id < int(handler->baloonColor.size())) saveColor = handler->baloonColor[id];
    }
    scene().destroy(object(), 4);
}

engine::Object* Baloon_Pressed::effect(const engine::Object& model) {
    engine::Object& fx = scene().instantiate(model);
    fx.transform().setPosition(transform().position());
    fx.transform().setRotation(transform().rotation());
    fx.setActive(true);
    return &fx;
}

void Baloon_Pressed::onPointerDown(engine::PointerEvent&) {
    // Two fingers landing in one frame pop it once.
    if (popped_) return;
    popped_ = true;
    Baloon_Handler* handler = Baloon_Handler::instance.get();
    if (handler) {
        handler->maxPop += 1;
        if (handler->Score) handler->Score->text = std::to_string(handler->maxPop);
    }
    if (hit) {
        engine::Object* burst = effect(*hit);
        if (auto* ps = burst->getComponent<engine::ParticleSystem>()) {
            // Set before play, so the burst starts in this colour.
            ps->main.startColor = saveColor;
            ps->play();
        }
    }
    if (handler && handler->baloonBlast) handler->baloonBlast->play();
    if (coinObject && coinObject->activeSelf()) {
        // "Score" is the saved coin total, and its new value goes to the coin text; EarnCoin
        // counts this game alone.
        const int score = prefs().addInt("Score", 1);
        if (handler) handler->EarnCoin += 1;
        if (Coin_Update* coins = Coin_Update::instance.get())
            if (coins->Coin_Text) coins->Coin_Text->text = std::to_string(score);
        if (coinPart) effect(*coinPart);
        if (handler && handler->coinPLay) handler->coinPLay->play();
    }
    scene().destroy(object());
}
