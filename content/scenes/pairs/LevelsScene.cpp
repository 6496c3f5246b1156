/*
 * Lays out the level table and leaves its filling to LevelsTable, which is given the row, one
 * inactive entry to copy and the full and empty star pictures. The scene itself creates no level
 * cards, so the look of a card is changed in the template and its placing in the grid settings.
 */
#include "content/scenes/pairs/LevelsScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/LevelsTable.h"
#include "pairs/TableLevel.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace content::pairs {

namespace {
const Vec2 kEntrySize{260, 340};

// The entry every level is copied from, with the locked look: a dimmed card
// and a padlock; the number and the stars wait hidden.
Object& addLevelTemplate(Engine& e, Object& canvas) {
    Object& entry = uiObject(e, "LevelTemplate", canvas, {0, 0}, kEntrySize);
    slicedImage(entry, "pairs/card_base", 32);
    auto& button = entry.addComponent<Button>();
    button.interactable = false;
    button.colors.disabledColor = Color::rgb(150, 160, 190, 200);
    entry.addComponent<TableLevel>();

    Text& title = shell::addText(e, "LevelTitle", entry, {0, 45}, {230, 190}, "", 150,
                                 Color::rgb(76, 201, 240));
    // Title and stars are switched off as whole objects while the lock stays on, so an entry that
    // nobody touches after copying reads as locked. Its button is not interactable either.
    title.object().setActive(false);
    Object& stars = uiObject(e, "Stars", entry, {0, -105}, {240, 90});
    const char* names[] = {"FirstStar", "SecondStar", "ThirdStar"};
    for (int i = 0; i < 3; ++i) {
        // The middle star a little higher, as on the win dialog.
        Object& star =
            uiObject(e, names[i], stars, {float(i - 1) * 76, i == 1 ? 10.f : 0.f}, {74, 74});
        addImage(star, "ui/star_empty").raycastTarget = false;
    }
    stars.setActive(false);
    Object& lock = uiObject(e, "Lock", entry, {0, 0}, {150, 172});
    addImage(lock, "shell/grown_ups_lock").raycastTarget = false;
    entry.setActive(false);
    return entry;
}
}  // namespace

void buildLevelsScene(Engine& e) {
    const Screen screen = addScreen(e, "Missions");
    Object& canvas = screen.canvas;
    addReturnButton(e, screen);
    addHomeButton(e, screen, {-680, 430});
    addTitle(e, "TopTitle", canvas, "", {80, 400}, {900, 130});

    // The row fits the longest mission: six entries of 260 with five gaps of 34 take 1730 of the
    // 1860 units. A seventh would need 2024 and run over the edge.
    Object& row = uiObject(e, "LevelsParent", canvas, {0, -50}, {1860, 420});
    auto& grid = row.addComponent<GridLayout>();
    grid.cellSize = kEntrySize;
    grid.spacing = {34, 0};
    grid.constraint = GridConstraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.childAlignment = {0.5f, 0.5f};

    auto& table = e.scene().createObject("LevelsTable").addComponent<LevelsTable>();
    table.levelsParent = &row;
    table.starOn = sprite(e, "ui/star_full");
    table.starOff = sprite(e, "ui/star_empty");
    table.levelTemplate = &addLevelTemplate(e, canvas);
}

}  // namespace content::pairs
