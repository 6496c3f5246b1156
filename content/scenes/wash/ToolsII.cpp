#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace content::wash {

namespace {
Object& toolPicture(Engine& e, const char* name, Object& parent, const char* art) {
    Object& o = e.createObject(name, &parent);
    addSprite(o, std::string("tools/") + art, "Default", kOrderTools);
    return o;
}
}  // namespace

void buildToolsII(WashSceneParts& p) {
    Engine& e = p.e;
    toolPicture(e, "LeafBlower", p.tools, "leaf_blower");
    toolPicture(e, "Shears", p.tools, "shears_open");
    toolPicture(e, "CleaningCloth", p.tools, "wax_cloth");
    toolPicture(e, "Polisher", p.tools, "polisher");
    toolPicture(e, "TirePump", p.tools, "tire_pump");
    // The pump's picture and behaviour come with the gas-pump tool.
    uiObject(e, "GasPump", p.canvas, {0, 0}, {300, 600});
    Object& tank = e.createObject("FuelTank");
    addSprite(tank, "tools/fuel_tank_flap", "Default", kOrderTools - 5);
}

}  // namespace content::wash
