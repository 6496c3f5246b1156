/*
 * Lays out the mission list: the common screen frame first, then one tile per mission inside
 * "MissionsList". addMissions works out the missions and calls back for each one; the tile
 * returned by addMissionTile is the object that the mission's own components go on afterwards. The
 * Missions component is added to the list last, because it relies on the mission objects being
 * there.
 */
#include "content/scenes/pairs/MissionsScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/MissionsData.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/Missions.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace content::pairs {

namespace {
const Color kNavy = Color::rgb(43, 45, 66);
const Color kTileColors[] = {Color::rgb(255, 107, 107), Color::rgb(76, 201, 240),
                             Color::rgb(155, 93, 229)};
// Measured from centre to centre: a tile is 530 wide, so 60 units stay free between neighbours.
constexpr float kTileStep = 590;

// A mission's button: a bright tile with the title on top, a card showing the
// mission's pictures and, below, its stars ("Score/StarsCount").
Object& addMissionTile(Engine& e, Object& parent, const MissionLook& look) {
    const int count = int(std::size(kTileColors));
    // The row is centred for as many tiles as there are colours, not missions: with three colours,
    // indexes 0, 1 and 2 land at x -590, 0 and 590. An index of 3 would take the first colour
    // again and sit at 1180, beyond the list's half-width of 960.
    const float x = (float(look.index) - float(count - 1) / 2) * kTileStep;
    Object& tile = uiObject(e, look.name, parent, {x, -40}, {530, 660});
    slicedImage(tile, "pairs/card_base", 32).color = kTileColors[look.index % count];
    tile.addComponent<Button>().transition = SelectionTransition::None;
    tile.addComponent<Animator>().setController(buttonController());

    shell::addText(e, "Title", tile, {0, 250}, {490, 110}, look.title, 62);
    Object& card = uiObject(e, "Card", tile, {0, 25}, {420, 315});
    // The card and its picture take no part in hit tests, so a tap on them goes to the tile, which
    // carries the button.
    slicedImage(card, "pairs/card_base", 32).raycastTarget = false;
    Object& picture = uiObject(e, "Picture", card, {0, 0}, {340, 250});
    auto& image = addImage(picture, look.picture);
    image.preserveAspect = true;
    image.raycastTarget = false;

    Object& score = uiObject(e, "Score", tile, {0, -235}, {330, 120});
    shell::addPlate(score, Color::rgb(255, 255, 255, 235));
    Object& star = uiObject(e, "Star", score, {-95, 2}, {100, 100});
    addImage(star, "ui/star_full").raycastTarget = false;
    shell::addText(e, "StarsCount", score, {50, 0}, {200, 100}, "", 64, kNavy, false);

    // The tiles bob a little, out of step, as on the games' screen.
    Animation::of(e).tweens().localMoveY(card, 14, 1.3f,
                                         {.ease = Ease::InOutSine,
                                          .delay = 0.35f * float(look.index),
                                          .loops = -1,
                                          .loopType = LoopType::PingPong,
                                          .relative = true});
    return tile;
}
}  // namespace

void buildMissionsScene(Engine& e) {
    const Screen screen = addScreen(e, "Main");
    addReturnButton(e, screen);
    addHomeButton(e, screen, {-680, 430});
    Object& list = uiObject(e, "MissionsList", screen.canvas, {0, 0}, {1920, 1080});
    addMissions(e, list, [&e](Object& parent, const MissionLook& look) -> Object& {
        return addMissionTile(e, parent, look);
    });
    // Builds the progress the missions show (their IDs are in the scene already).
    list.addComponent<Missions>();
}

}  // namespace content::pairs
