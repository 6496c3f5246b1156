/*
 * Gives a tool button its pressed look, its stars and a drag that passes on to the tool.
 * onBeginDrag presses the button, asks Gameplay which tool is now out and hands the pointer event
 * over to it. Stars arrive through AddStar by message from Gameplay::CountStar, and the fifth one
 * switches the button off.
 */
#include "wash/ButtonSelectTool.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "shell/SoundManager.h"
#include "tools/DragTool.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "wash/ButtonControll.h"
#include "wash/Gameplay.h"
#include "wash/Tutorial.h"

void ButtonSelectTool::start() {
    anim = getComponent<engine::Animator>();
    btn = getComponent<engine::Button>();
}

void ButtonSelectTool::onPointerDown(engine::PointerEvent&) {
    buttonpress::down(changeInteractable, bPointerIn, bPointerUp, btn.get(), anim.get());
}
void ButtonSelectTool::onPointerUp(engine::PointerEvent&) {
    buttonpress::up(bPointerIn, bPointerUp, anim.get());
}
void ButtonSelectTool::onPointerExit(engine::PointerEvent&) {
    buttonpress::exit(changeInteractable, bPointerIn, btn.get(), anim.get());
}

void ButtonSelectTool::onBeginDrag(engine::PointerEvent& e) {
    Gameplay* g = Gameplay::Instance.get();
    auto* events = engine().subsystem<engine::EventSystem>();
    // A done action (five stars) brings nothing, as a tap would not; a finger
    // that slid off the button has made it not interactable for the release.
    if (!g || !events || !btn || stars >= 5) return;
    btn->interactable = true;
    btn->press();
    // Asked after the press, because the press is what brings the tool out; with none shown the
    // drag ends here.
    engine::Object* tool = g->ChosenTool();
    if (!tool) return;
    events->handOver(e, *tool);
    // The tool comes under the finger at the grip the help hand shows, not
    // at the distance it had from the button.
    const std::optional<engine::Vec3> grip =
        g->tutorial ? g->tutorial->Grip(Tutorial::tutorialState) : std::nullopt;
    if (!grip) return;
    // Tools add diffPos to the finger's position, so the grip is negated: a grip at (1, -2) gives
    // (-1, 2) and lies exactly under the finger. This must follow handOver, since a press handler
    // such as WaterHose::onPointerDown measures diffPos itself and would overwrite it.
    const engine::Vec3 offset{-grip->x, -grip->y, 0};
    if (auto* hose = tool->getComponent<WaterHose>()) hose->diffPos = offset;
    if (auto* gun = tool->getComponent<WaterGun>()) gun->diffPos = offset;
    // Finds the tools built on DragTool, such as WheelBrush, whatever their concrete class.
    for (auto& c : tool->components())
        if (auto* drag = dynamic_cast<DragTool*>(c.get())) drag->diffPos = offset;
}

void ButtonSelectTool::AddStar(int _stars) {
    // Takes the new total, not an increment. CountStar can count past five, and such totals are
    // ignored here.
    if (_stars < 1 || _stars > 5) return;
    stars = _stars;
    if (engine::Object* star = object().find("HolderStars/Star" + std::to_string(stars)))
        if (auto* a = star->getComponent<engine::Animator>()) a->setBool("starAchieved", true);
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star.get());
    if (stars == 5) {
        if (anim) anim->setTrigger("ActionComplete");
        if (btn) btn->interactable = false;
    }
}

void ButtonSelectTool::ResetAllStars() {
    for (int i = 1; i <= 5; ++i)
        if (engine::Object* star = object().find("HolderStars/Star" + std::to_string(i)))
            if (auto* a = star->getComponent<engine::Animator>()) a->setBool("starAchieved", false);
    // Undoes the switch-off that came with the fifth star, so the action can be chosen again.
    if (btn) btn->interactable = true;
}

const engine::MethodTable& ButtonSelectTool::methods() const {
    static const auto table = engine::MethodTable::of<ButtonSelectTool>({
        {"AddStar", &ButtonSelectTool::AddStar},
        {"ResetAllStars", &ButtonSelectTool::ResetAllStars},
    });
    return table;
}
