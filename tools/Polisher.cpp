/*
 * Polishes waxed patches in four wipes each while the tool is dragged. A drag starts a repeating
 * TestWax, which raycasts at the tool's working point and starts CleanWax for the patch it finds.
 * CleanWax advances that patch's status and lowers the alpha of its wax image; the fourth wipe
 * starts the sparkle, reports a star and drops the patch from LeftToBeCleaned. A status below 0
 * means there is nothing to polish, while 0 to 3 is the number of wipes already done.
 */
#include "tools/Polisher.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;

namespace {
const char* const kPatches[] = {"Wax1", "Wax2", "Wax3", "Wax4", "Wax5"};

// The entry is passed with its comma, so taking "Wax2," out of "Wax1,Wax2,Wax3," leaves
// "Wax1,Wax3,". A missing entry changes nothing.
void removeEntry(std::string& list, const std::string& entry) {
    if (auto at = list.find(entry); at != std::string::npos) list.erase(at, entry.size());
}
}  // namespace

std::string Polisher::WaxAt(engine::Engine& e, engine::PointerEvent& pointerData,
                            engine::Vec2 screen) {
    auto* events = e.subsystem<engine::EventSystem>();
    if (!events) return {};
    pointerData.position = screen;
    std::vector<engine::RaycastResult> hits;
    events->raycastAll(pointerData, hits);
    for (const auto& hit : hits)
        if (Object* o = hit.object.get(); o && o->name().starts_with("Wax")) return o->name();
    return {};
}

// Gives null for a name outside kPatches. WaxAt accepts whatever starts with "Wax", so CleanWax
// has to test the result.
int* Polisher::status(const std::string& name) {
    int* statuses[] = {&wax1Status, &wax2Status, &wax3Status, &wax4Status, &wax5Status};
    for (int i = 0; i < 5; ++i)
        if (name == kPatches[i]) return statuses[i];
    return nullptr;
}

engine::ParticleSystem* Polisher::sparkle(const std::string& name) const {
    const Handle<engine::ParticleSystem>* effects[] = {&psSparkles1, &psSparkles2, &psSparkles3,
                                                       &psSparkles4, &psSparkles5};
    for (int i = 0; i < 5; ++i)
        if (name == kPatches[i]) return effects[i]->get();
    return nullptr;
}

void Polisher::awake() {
    pointerData = engine::PointerEvent{};
    anim = getComponent<engine::Animator>();
}

void Polisher::start() {
    Object* sparkles = scene().find("CAR/Sparkles");
    if (!sparkles) return;
    Handle<engine::ParticleSystem>* effects[] = {&psSparkles1, &psSparkles2, &psSparkles3,
                                                 &psSparkles4, &psSparkles5};
    for (int i = 0; i < 5; ++i)
        if (Object* sp = sparkles->find("sp" + std::to_string(i + 1)))
            *effects[i] = sp->getComponent<engine::ParticleSystem>();
}

void Polisher::onEnable() {
    // What is waxed now and not yet polished.
    LeftToBeCleaned.clear();
    for (const char* patch : kPatches)
        if (*status(patch) >= 0) LeftToBeCleaned += std::string(patch) + ",";
}

void Polisher::onDisable() {
    // Ends the TestWax timer if the polisher is switched off in mid-drag.
    cancelInvoke();
}

void Polisher::onBeginDrag(engine::PointerEvent& e) {
    if (!bEnableDrag) return;
    invokeRepeating("TestWax", 0.1f, 0.5f);
    bDrag = true;
    pauseTutorial();
    takeDiffPos(e);
    setAnimBool("bPolish", true);
    playSlot("Compressor");
}

void Polisher::onDrag(engine::PointerEvent& e) {
    followDirect(e);
}

void Polisher::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    setAnimBool("bPolish", false);
    bDrag = false;
    resumeTutorialCountdown();
    cancelInvoke();
    stopSlot("Compressor");
}

void Polisher::TestWax() {
    if (!bDrag) return;
    std::string name = WaxAt(engine(), pointerData, workingPointOnScreen());
    if (!name.empty()) startSequence(CleanWax(name), "CleanWax");
}

// _name is taken by value because the sequence outlives the local string in TestWax that it was
// started with.
Sequence Polisher::CleanWax(std::string _name) {
    co_await engine::Wait(0.05);
    Handle<engine::Image> image;
    if (Object* o = scene().find("CAR/Mask/Wax/" + _name)) image = o->getComponent<engine::Image>();
    float status = -1;
    int wipe = -1;  // the patch's polishing wipes before this one
    if (int* s = this->status(_name); s && *s >= 0) {
        wipe = *s;
        *s = wipe + 1;
        status = float(wipe);
    }
    // Without an image the wipe still counts and can still earn the star; only the fading is
    // skipped.
    const float alphaBefore = image ? image->color.a : 0;
    if (status < 0) co_return;  // not waxed, or not a patch

    // Wipes 0 to 3 give -1/3, 0, 1/3 and 2/3, so the target alpha runs from 1.33 to 1.08, 1 to
    // 0.75, 0.67 to 0.42 and 0.33 to 0.08. The first wipe therefore leaves wax of alpha 1 or less
    // as it is.
    status = wipe == 3 ? 2.f / 3 : (5 * status - 5) / 15;
    co_await engine::Wait(0.05);
    // The polisher only ever takes wax away.
    for (int i = 0; i <= 5; ++i) {
        const float target = 1 - status - float(i) / 20;
        if (image && alphaBefore > target) image->color = engine::Color::white().withAlpha(target);
        if (i < 5) co_await engine::Wait(0.05);
    }

    if (wipe == 3) {
        if (engine::ParticleSystem* sp = sparkle(_name)) {
            sp->emission.enabled = true;
            // A sparkle kept inactive by its car starts when first needed.
            if (!sp->object().activeSelf()) sp->object().setActive(true);
            if (!sp->isPlaying()) sp->play();
        }
        StarReport::Report(WashAction::PolishCar);
        *this->status(_name) = -1;
        removeEntry(LeftToBeCleaned, _name + ",");
    }
}

// Turns off emission only; the fourth wipe of a later polish switches it on again for its patch.
void Polisher::StopSparcles() {
    for (auto* sp : {psSparkles1.get(), psSparkles2.get(), psSparkles3.get(), psSparkles4.get(),
                     psSparkles5.get()})
        if (sp) sp->emission.enabled = false;
}

const engine::MethodTable& Polisher::methods() const {
    static const auto table = engine::MethodTable::of<Polisher>({
        {"TestWax", &Polisher::TestWax},
    });
    return table;
}
