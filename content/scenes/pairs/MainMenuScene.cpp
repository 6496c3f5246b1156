/*
 * Puts the menu's buttons around the shared emblem and sends their taps to UIEvents by method
 * name, so the strings must match its methods. The exit dialog hands its answer to UIEvents as
 * well, through a member pointer.
 */
#include "content/scenes/pairs/MainMenuScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/pairs/LogoScene.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/UIEvents.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace content::pairs {

void buildMainMenuScene(Engine& e) {
    const Screen screen = addScreen(e, "", true);
    Object& canvas = screen.canvas;
    addHomeButton(e, screen, {-850, 430});
    addEmblem(e, canvas, {0, 170}, 0.95f);

    Object& play = addButton(e, "PlayButton", canvas, {0, -270}, {300, 300}, "ui/btn_play",
                             &screen.events, "LoadMissionsScene");
    // The way on glows, so it is the first thing a child taps.
    play.getComponent<Animator>()->setTrigger("Glow");
    addButtonTo(e, "HowToPlayButton", canvas, {-430, -290}, {210, 210}, "pairs/btn_help",
                screen.events, "LoadHowToPlayScene");
    addButtonTo(e, "OptionsButton", canvas, {430, -290}, {210, 210}, "ui/btn_settings",
                screen.events, "LoadOptionsScene");

    // The dark area comes before the dialog, so it covers the menu but not the question. The
    // dialog's picture is filled by the function passed in, here with a door.
    addBlackArea(e, canvas);
    addConfirmDialog(e, "ExitConfirmDialog", canvas, screen.events,
                     &UIEvents::ExitConfirmDialogEvent, [&e](Object& picture) {
                         Object& door = uiObject(e, "Door", picture, {0, 0}, {340, 340});
                         addImage(door, "pairs/exit_door").raycastTarget = false;
                     });
}

}  // namespace content::pairs
