/*
 * Puts a question between a tap on an outside link and its opening. The installed hook receives
 * the address and an open callback, finds the scene's gate or builds one, and passes both on to
 * Ask; nothing here calls open itself. The keypad sends its digits to that gate, and the close
 * button and back key both lead to Cancel.
 */
#include "content/scenes/GrownUpsGatePanel.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/EscapePopUp.h"
#include "shell/GrownUpsGate.h"
#include "shell/PopUpCloser.h"

using namespace engine;

namespace content {

namespace {
const Color kNavy = Color::rgb(43, 45, 66);

GrownUpsGate& buildGate(Engine& e) {
    // Over the curtain and every pop-up, on any camera.
    Object& root = shell::addScreenCanvas(e, "GrownUpsGate", 300);
    Object& dim = uiObject(e, "Dim", root, {0, 0}, {0, 0});
    dim.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    addImage(dim, "ui/white", Color::rgb(20, 24, 60, 190));  // swallows stray taps

    Object& window = uiObject(e, "Window", root, {0, 0}, {1200, 880});
    addImage(window, "ui/panel");
    Object& lock = uiObject(e, "Lock", window, {-440, 300}, {150, 172});
    addImage(lock, "shell/grown_ups_lock").raycastTarget = false;
    shell::addText(e, "Title", window, {40, 320}, {760, 110}, "For grown-ups", 76,
                   Color::rgb(255, 210, 63));
    auto& gate = root.addComponent<GrownUpsGate>();
    gate.question =
        &shell::addText(e, "Question", window, {0, 195}, {1060, 110}, "", 56, kNavy, false);
    Object& answerBox = uiObject(e, "AnswerBox", window, {0, 75}, {300, 120});
    shell::addPlate(answerBox, Color::rgb(214, 240, 255));
    gate.answer =
        &shell::addText(e, "Answer", answerBox, {0, 0}, {280, 110}, "_ _", 80, kNavy, false);

    Handle<GrownUpsGate> g(gate);
    const int keys[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int i = 0; i < 10; ++i) {
        const int digit = keys[i];
        // Two rows of five: 7 is at index 6, so it goes to column 1 of the lower row, x = -180, y
        // = -225; 0 comes last.
        const Vec2 pos{-360.f + 180.f * float(i % 5), i < 5 ? -75.f : -225.f};
        Object& key = shell::addPictureButton(e, "Key" + std::to_string(digit), window, pos,
                                              {140, 140}, "shell/btn_key", [g, digit] {
                                                  if (g) g->Digit(digit);
                                              });
        shell::addText(e, "Label", key, {0, 4}, {130, 130}, std::to_string(digit), 76);
    }
    shell::addText(e, "Hint", window, {0, -330}, {1000, 60}, "Ask a grown-up to help you", 38,
                   kNavy, false);
    shell::addPictureButton(e, "btnClose", window, {530, 370}, {130, 130}, "ui/btn_back", [g] {
        if (g) g->Cancel();
    });
    // The back key closes it too, through the scene's own "Canvas".
    root.addComponent<EscapePopUp>().closeMethod = "Cancel";
    // Canvas gets a closer only if it has none, so no second one joins an existing one; without
    // such an object this step is skipped.
    if (Object* canvas = e.scene().find("Canvas"); canvas && !canvas->getComponent<PopUpCloser>())
        canvas->addComponent<PopUpCloser>();
    root.setActive(false);
    return gate;
}
}  // namespace

void installGrownUpsGate(Engine& e) {
    // e is captured by reference, so the engine must outlive this hook. The scene is asked again
    // on each call, as the gate belongs to the scene it was built in.
    e.services().urlGate = [&e](const std::string& url, std::function<void()> open) {
        // The gate is left inactive when built, so the search has to include inactive objects;
        // otherwise a second gate would be built.
        auto* gate = e.scene().findObjectOfType<GrownUpsGate>(true);
        gate = gate ? gate : &buildGate(e);
        gate->Ask(url, std::move(open));
    };
}

}  // namespace content
