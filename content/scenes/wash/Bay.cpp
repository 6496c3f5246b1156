#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "wash/Gameplay.h"

using namespace engine;

namespace content::wash {

void buildBay(WashSceneParts& p) {
    Engine& e = p.e;
    Object& bay = e.createObject("SalonBG");
    addSprite(bay, "wash/bay1_bg", "Default", kOrderBayBack);
    Object& fg = e.createObject("SalonFG");
    addSprite(fg, "wash/bay1_fg", "Default", kOrderBayFront);

    // The car the stager fills in; its named children are what the tools clean.
    Object& holder = e.createObject("VehicleHolder");
    Object& car = e.createObject("CAR", &holder);
    e.createObject("Bubbles", &car);
    e.createObject("Leaves", &car);

    Object& testDrive = uiObject(e, "TestDriveBG", p.canvas, {0, 0}, {1920, 1080});
    addImage(testDrive, "drive/sky").raycastTarget = false;
    testDrive.setActive(false);
    Object& pedal = addButton(e, "btnGasPedal", p.canvas, {780, -330}, {180, 260},
                              "drive/gas_pedal", nullptr, "");
    Object& meter = uiObject(e, "SpeedMeter", p.canvas, {-760, -300}, {300, 300});
    addImage(meter, "drive/speed_meter").raycastTarget = false;
    Object& needle = uiObject(e, "Needle", meter, {0, 0}, {20, 130});
    needle.getComponent<RectTransform>()->setPivot({0.5f, 0.08f});
    addImage(needle, "drive/speed_needle").raycastTarget = false;

    p.gameplay.btnGasPedal = &pedal;
    p.gameplay.SpeedMeter = &meter;
    p.gameplay.TestDriveBG = &testDrive;
}

}  // namespace content::wash
