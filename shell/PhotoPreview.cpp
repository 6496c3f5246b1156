/*
 * Turns a photo's pixels into a sprite and runs a timed show of it on this object. Show makes the
 * sprite and activates the object; FlyToCorner moves and scales it, then deactivates it again.
 */
#include "shell/PhotoPreview.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void PhotoPreview::Show(const engine::PixelImage& photo) {
    auto* renderer = engine().subsystem<engine::Renderer>();
    if (!renderer || !picture || photo.empty()) return;
    // The frame's alpha is whatever the clear left; a photo is opaque.
    std::vector<uint8_t> rgba = photo.rgba;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    auto texture =
        renderer->makeTexture("photo", photo.width, photo.height, rgba.data(), photo.width * 4);
    picture->sprite =
        engine::Sprite::create(texture, {0, 0, float(photo.width), float(photo.height)});
    object().setActive(true);
    // An earlier flight must stop first, or its last step would hide the new photo.
    stopSequence("FlyToCorner");
    startSequence(FlyToCorner(), "FlyToCorner");
}

engine::Sequence PhotoPreview::FlyToCorner() {
    auto& tweens = engine::Animation::of(engine()).tweens();
    engine::Object& o = object();
    // Tweens of a flight cut short may still be running and would fight the position and scale set
    // next.
    tweens.kill(o);
    o.transform().setLocalPosition({0, 0, 0});
    o.transform().setLocalScale({0.2f, 0.2f, 1});
    // Real time throughout: a photo of a paused game still flies.
    tweens.scale(o, 1.f, 0.25f, {.ease = engine::Ease::OutBack, .unscaled = true});
    // The waits include the tweens started just before them: the photo flies from 0.9 to 1.6
    // seconds, rests small until 3.1 and is hidden at 3.4.
    co_await engine::WaitRealtime(0.9);
    tweens.localMove(o, corner, 0.7f, {.ease = engine::Ease::InOutQuad, .unscaled = true});
    tweens.scale(o, cornerScale, 0.7f, {.ease = engine::Ease::InOutQuad, .unscaled = true});
    co_await engine::WaitRealtime(2.2);
    tweens.scale(o, 0.f, 0.25f, {.ease = engine::Ease::InBack, .unscaled = true});
    co_await engine::WaitRealtime(0.3);
    o.setActive(false);
}

const engine::MethodTable& PhotoPreview::methods() const {
    static const auto table = engine::MethodTable::of<PhotoPreview>({
        {"FlyToCorner", &PhotoPreview::FlyToCorner},
    });
    return table;
}
