// Pictures of the first tools at work, drawn headless: the hose's water, the
// sponge's bubbles, the wheel brush and the rotating brush.
#include "ToolsFixture.h"
#include "tools/WaterHose.h"

using engine::Vec3;

class ToolsLook : public ToolsFixture {
protected:
    ToolsLook() : ToolsFixture(true) {}
};

TEST_F(ToolsLook, HoseAtRest) {
    startWash(0, {"03"});
    choose("btnCleanDirt", "CleanDirt");
    h.runFor(1);
    shot("hose_rest");
    auto* nozzle = h.find("Tools2/WaterHose/Nozzle");
    press(nozzle->transform().transformPoint({1.3f, 0, 0}));
    moveTo({0, 2.5f, 0}, 20);
    h.runFor(0.6);
    shot("hose_spray");
    release();
}

TEST_F(ToolsLook, GunAtRest) {
    startWash(0, {"04"});
    choose("btnCleanStains", "CleanStains");
    h.runFor(2);
    shot("gun_rest");
    h.runFor(0.25);
    shot("gun_rest2");
}
