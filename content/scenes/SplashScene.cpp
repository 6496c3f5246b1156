/*
 * Builds the title screen in one pass: sound, music, curtain and camera, then the outdoor
 * backdrop, a truck in the world and a canvas with logo, title and loading bar. Endless tweens
 * move the truck, its wheels and the logo, so no code here runs per frame. The bar's fill image
 * goes to the SplashScene component as its progressBar, which ties this layout to that component.
 */
#include "content/scenes/SplashScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "shell/NotificationsManager.h"
#include "shell/SplashScene.h"

using namespace engine;

namespace content {

void buildSplashScene(Engine& e) {
    ensureSoundManager(e);
    sceneMusic(e, "menu_music");
    ensureCurtain(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, true);
    auto& tweens = Animation::of(e).tweens();

    // The red tow truck waits on the road, its wheels already turning.
    Object& truck = e.scene().createObject("Truck");
    truck.transform().setPosition({5.2f, -3.2f, 0});
    addSprite(truck, "shell/truck_red", "Default", -60);
    // Positions are offsets from the truck, so the wheels ride along with its bobbing; order -59
    // draws them just over the body at -60.
    for (float x : {-1.7f, 1.54f}) {
        Object& wheel = e.scene().createObject("Wheel", &truck);
        wheel.transform().setLocalPosition({x, -0.97f, 0});
        wheel.transform().setLocalScale({0.9f, 0.9f, 1});
        addSprite(wheel, "shell/truck_wheel", "Default", -59);
        // One full turn takes 1.2 seconds, and linear easing keeps the speed even where one loop
        // meets the next.
        tweens.localRotate(wheel, {0, 0, -360}, 1.2f,
                           {.ease = Ease::Linear, .loops = -1, .relative = true});
    }
    // Relative to the resting height: up 0.06 in 0.25 seconds, then back down.
    tweens.localMoveY(
        truck, 0.06f, 0.25f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong, .relative = true});

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    Object& logo = uiObject(e, "Logo", canvas, {-260, 190}, {1100, 550});
    addImage(logo, "ui/logo_bubbles").raycastTarget = false;
    tweens.scale(logo, 1.05f, 0.9f,
                 {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    shell::addText(e, "Title", canvas, {-260, -120}, {1000, 140}, "Car Wash", 120,
                   Color::rgb(255, 210, 63));
    Image& fill = shell::addBar(e, "ProgressBar", canvas, {-260, -270}, {800, 64});

    Object& o = e.scene().createObject("SplashScene");
    o.addComponent<SplashScene>().progressBar = &fill;
    // Once per start: the reminder for the next visit.
    e.scene().createObject("NotificationsManager").addComponent<NotificationsManager>();
    addBlockAll(e, canvas);
}

}  // namespace content
