/*
 * Picks the background at awake, measures the layout once at start, then moves the strips each
 * frame. The limit and the jump come from the background images, so those must be in place before
 * start() runs.
 */
#include "drive/ScrollBackground.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

using engine::Vec3;

void ScrollBackground::awake() {
    // One drive in three shows the other background.
    if (random().range(0, 3) != 2 || spritesTestDriveBG.size() < 3) return;
    for (int i = 0; i < 4; ++i)
        if (BG[i])
            if (auto* image = BG[i]->getComponent<engine::Image>())
                image->sprite = spritesTestDriveBG[2];
}

void ScrollBackground::start() {
    if (BG[0]) leftLimit = BG[0]->transform().position();
    if (BG[0] && BG[2]) offset = (BG[2]->transform().position() - leftLimit) * 2;
    move = {speed, 0, 0};
}

void ScrollBackground::update() {
    const float dt = time().deltaTime;
    for (int i = 4; i < 8; ++i) {
        if (!BG[i]) continue;
        engine::Transform& strip = BG[i]->transform();
        strip.setPosition(strip.position() - move * dt);
        // With images [0] at x -20 and [2] at 0, the jump is 40: a strip passing -25 lands near
        // 15.
        if (leftLimit.x > strip.position().x + 5) strip.setPosition(strip.position() + offset);
    }
}
