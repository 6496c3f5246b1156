/*
 * Waits for a collider tagged "CoinTrigger", pays if it is a coin, then moves and fades until it
 * destroys itself. Fade is both the paid mark and the switch that lets update() run.
 */
#include "drive/ScoreItem.h"

#include "drive/GameManager.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

void ScoreItem::start() {
    trans = &transform();
    sprite = getComponent<engine::SpriteRenderer>();
    man = scene().findObjectOfType<GameManager>();
}

void ScoreItem::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("CoinTrigger")) return;
    // Paid once: the trigger may touch the car again while the item fades.
    if (Fade) return;
    if (type == ScoreType::Coin) {
        if (man) man->AddCoin(Score);
        prefs().addInt("Score", Score, 0);
    }
    Fade = true;
    canCompute = true;
}

void ScoreItem::update() {
    if (!Fade || !canCompute || !trans) return;
    const float dt = time().deltaTime;
    // By default 7 * 2.3 = 16.1 units per second, along the item's own turned up direction.
    trans->translate(trans->localRotation().rotate(Up * speed * dt));
    if (!sprite) {
        scene().destroy(object());
        return;
    }
    if (sprite->color.a > 0) {
        // From alpha 1 at 2.3 per second the fade takes about 0.43 s; the frame after alpha
        // reaches 0 or less destroys the item.
        sprite->color = engine::Color::white().withAlpha(sprite->color.a - FadeSpeed * dt);
    } else {
        scene().destroy(object());
    }
}
