/*
 * Builds, for an action number, a ToolJob that tells the robot how to use one tool of the loaded
 * scene. Each factory finds its tool, returns nothing if the scene has none, and otherwise fills
 * in fixed numbers and small functions. Those functions read the tool and the scene when they are
 * called, so their answers follow the tool's progress. They hold handles to scene objects and, in
 * several jobs, a reference to the engine, which must outlive the job.
 */
#include "robot/ToolJob.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "tools/CleaningCloth.h"
#include "tools/GasPump.h"
#include "tools/LeafBlower.h"
#include "tools/Polisher.h"
#include "tools/Shears.h"
#include "tools/Sponge.h"
#include "tools/TirePump.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "tools/WheelBrush.h"

using engine::Engine;
using engine::Handle;
using engine::Object;
using engine::Vec3;

namespace {

// Splits at commas and drops empty entries, so callers may take an entry's last character without
// a length check: "a,,b," gives a and b, and an empty list gives none.
std::vector<std::string> names(const std::string& list) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        if (comma > from) out.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

// The entries of a progress list that the scene shows, found under a path prefix.
std::vector<RobotTarget> listed(Engine& e, const std::string& list, const std::string& prefix) {
    // An entry with no object at its path is left out silently; the target keeps the bare entry as
    // its name, without the prefix.
    std::vector<RobotTarget> out;
    for (const std::string& n : names(list))
        if (Object* o = e.scene().find(prefix + n))
            out.push_back({n, o->transform().position(), o});
    return out;
}

// Holds a handle rather than a raw pointer, so the answer turns to false once the object is gone.
std::function<bool()> objectShown(Handle<Object> o) {
    return [o] { return o && o->activeInHierarchy(); };
}

// Falls back to the tool itself when its working part is missing, and to a default vector when
// both are, so a probe gets a position in either case.
Vec3 positionOf(const Handle<Object>& o, const Handle<Object>& fallback) {
    if (o) return o->transform().position();
    return fallback ? fallback->transform().position() : Vec3{};
}

std::optional<ToolJob> leafBlower(Engine& e) {
    Handle<LeafBlower> blower = e.scene().findObjectOfType<LeafBlower>(true);
    if (!blower) return std::nullopt;
    ToolJob job;
    job.tool = "leaf blower";
    job.grab = &blower->object();
    job.probe = [blower] { return positionOf(blower->target, &blower->object()); };
    job.targets = [blower] {
        std::vector<RobotTarget> out;
        // A heap counts while its flag is set and its particle system exists. The index starts at
        // 0 but the names at 1: entry 0 becomes "Leaves1".
        const bool present[] = {blower->bLeaves1, blower->bLeaves2, blower->bLeaves3,
                                blower->bLeaves4, blower->bLeaves5};
        const Handle<engine::ParticleSystem>* heaps[] = {&blower->psLeaves1, &blower->psLeaves2,
                                                         &blower->psLeaves3, &blower->psLeaves4,
                                                         &blower->psLeaves5};
        for (int i = 0; i < 5; ++i)
            if (present[i] && *heaps[i])
                out.push_back({"Leaves" + std::to_string(i + 1),
                               (*heaps[i])->transform().position(), &(*heaps[i])->object()});
        return out;
    };
    job.reach = 0.5f;  // the blower takes a heap within 1.3
    job.dwell = 3;
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> shears(Engine& e) {
    Handle<Shears> s = e.scene().findObjectOfType<Shears>(true);
    if (!s) return std::nullopt;
    ToolJob job;
    job.tool = "shears";
    job.grab = &s->object();
    job.probe = [s] { return s->transform().position(); };
    // The list's entries are looked up as they stand, hence the empty prefix.
    job.targets = [s, &e] { return listed(e, s->BranchesToCut, ""); };
    job.reach = 0.25f;
    job.dwell = 4;
    // Either flag being off counts as busy; liftWhileBusy stays false, so the finger need not let
    // go meanwhile.
    job.busy = [s] { return !s->bEnableDrag || !s->bEnableCut; };
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> waterHose(Engine& e) {
    Handle<WaterHose> hose = e.scene().findObjectOfType<WaterHose>(true);
    if (!hose) return std::nullopt;
    ToolJob job;
    job.tool = "water hose";
    job.grab = &hose->object();
    // Looked up once, when the job is made. If the child is missing, the probe uses the hose's own
    // position.
    Handle<Object> jet = hose->object().find("splash/testPos");
    job.probe = [hose, jet] { return positionOf(jet, &hose->object()); };
    job.targets = [hose, &e] { return listed(e, hose->LeftToBeCleaned, "CAR/Mask/Dirt/"); };
    job.reach = 0.15f;
    job.hitPrefix = "Dirt";
    job.dwell = 4;  // four wipes, 0.3 s apart
    // Stricter than a plain active check: a hose that is shown but cannot be dragged counts as not
    // shown.
    job.shown = [hose] { return hose && hose->IsShown() && hose->bEnableDrag; };
    return job;
}

std::optional<ToolJob> waterGun(Engine& e) {
    Handle<WaterGun> gun = e.scene().findObjectOfType<WaterGun>(true);
    if (!gun) return std::nullopt;
    ToolJob job;
    job.tool = "water gun";
    job.grab = &gun->object();
    Handle<Object> jet = gun->object().find("splash2");
    job.probe = [gun, jet] { return positionOf(jet, &gun->object()); };
    job.targets = [gun, &e] { return listed(e, gun->LeftToBeCleaned, "CAR/Mask/Stains/"); };
    job.reach = 0.2f;  // the gun takes a stain within 0.5
    job.dwell = 3;
    job.shown = [gun] { return gun && gun->IsShown() && gun->bEnableDrag; };
    return job;
}

std::optional<ToolJob> wheelBrush(Engine& e) {
    Handle<WheelBrush> brush = e.scene().findObjectOfType<WheelBrush>(true);
    if (!brush) return std::nullopt;
    ToolJob job;
    job.tool = "wheel brush";
    job.grab = &brush->object();
    // The brush scrubs whatever mud lies under its bristles, the tool's origin.
    job.probe = [brush] { return brush->transform().position(); };
    job.targets = [brush, &e] {
        std::vector<RobotTarget> out;
        for (const std::string& wheel : names(brush->LeftToBeCleaned)) {
            // The wheel's number is the last character of its entry: "Wheel2" leads to
            // "WheelDirt02" below that wheel. names() yields no empty entry, so size() - 1 cannot
            // wrap around.
            const std::string k = wheel.substr(wheel.size() - 1);
            Object* mud = e.scene().find(wheel + "/AnimationHolder/Mask/Wheel/WheelDirt0" + k);
            // Without that mud object the wheel itself is the target, so a listed wheel is dropped
            // only if it is missing too.
            if (!mud) mud = e.scene().find(wheel);
            if (mud) out.push_back({wheel, mud->transform().position(), mud});
        }
        return out;
    };
    job.reach = 0.03f;
    job.hitPrefix = "WheelDirt";
    // Eight wipes come to 2.8 s, less than half the dwell.
    job.dwell = 6;  // eight wipes of 0.35 s
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> sponge(Engine& e) {
    Handle<Sponge> s = e.scene().findObjectOfType<Sponge>(true);
    if (!s) return std::nullopt;
    ToolJob job;
    job.tool = "sponge";
    job.grab = &s->object();
    job.probe = [s] { return s->transform().position(); };
    // Every anchor that shows no bubble yet; once all show, any anchor will do,
    // since every rub over one counts.
    job.targets = [&e] {
        // bare takes the anchors whose picture is switched off, all takes each active anchor. An
        // anchor without an Image goes into all only.
        std::vector<RobotTarget> bare, all;
        Object* holder = e.scene().find("CAR/Bubbles");
        if (!holder) return bare;
        for (const auto& child : holder->children()) {
            if (!child->activeInHierarchy() || !child->compareTag("ANCHOR")) continue;
            RobotTarget t{child->name(), child->transform().position(), child.get()};
            all.push_back(t);
            auto* picture = child->getComponent<engine::Image>();
            if (picture && !picture->enabled()) bare.push_back(t);
        }
        // With three anchors and one still bare, only that one is returned; with none bare, all
        // three are. The list therefore does not run empty when the bubbles are complete, and the
        // end of the job must be told in another way.
        return bare.empty() ? all : bare;
    };
    job.reach = 0.15f;
    job.dwell = 0.3f;
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> rotatingBrush(Engine& e) {
    // Found by name among the scene's root objects, not by type; if several match, the last one
    // wins.
    Object* brush = nullptr;
    for (Object* root : e.scene().roots())
        if (root->name() == "RotatingBrush2") brush = root;
    if (!brush) return std::nullopt;
    ToolJob job;
    // This job leaves grab, probe and targets empty, and calling an empty std::function throws, so
    // look at kind before using them.
    job.kind = ToolJob::Kind::Watch;
    job.tool = "rotating brush";
    job.shown = objectShown(brush);
    return job;
}

std::optional<ToolJob> waxCloth(Engine& e) {
    Handle<CleaningCloth> cloth = e.scene().findObjectOfType<CleaningCloth>(true);
    if (!cloth) return std::nullopt;
    ToolJob job;
    job.tool = "wax cloth";
    job.grab = &cloth->object();
    job.probe = [cloth] { return cloth->transform().position(); };
    job.targets = [cloth, &e] { return listed(e, cloth->LeftToBeCleaned, "CAR/Mask/Wax/"); };
    job.reach = 0.03f;
    job.hitPrefix = "Wax";
    job.dwell = 4;  // four wipes, 0.5 s apart
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> polisher(Engine& e) {
    Handle<Polisher> p = e.scene().findObjectOfType<Polisher>(true);
    if (!p) return std::nullopt;
    ToolJob job;
    job.tool = "polisher";
    job.grab = &p->object();
    job.probe = [p] { return p->transform().position(); };
    // Looks under the same Wax path as the cloth but reads the polisher's own list of what is
    // left.
    job.targets = [p, &e] { return listed(e, p->LeftToBeCleaned, "CAR/Mask/Wax/"); };
    job.reach = 0.03f;
    job.hitPrefix = "Wax";
    job.dwell = 4;
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> tirePump(Engine& e) {
    Handle<TirePump> pump = e.scene().findObjectOfType<TirePump>(true);
    if (!pump) return std::nullopt;
    ToolJob job;
    job.tool = "tyre pump";
    job.grab = &pump->object();
    job.probe = [pump] { return positionOf(pump->PumpTip, &pump->object()); };
    // The pump measures wheel 1 at its valve, wheels 2 and 3 at the wheel.
    job.targets = [pump] {
        std::vector<RobotTarget> out;
        const Handle<Object>* valves[] = {&pump->Wheel1, &pump->Wheel2, &pump->Wheel3};
        for (const std::string& wheel : names(pump->LeftToBeCleaned)) {
            // The digit at the end picks the wheel: "Wheel2" gives k = 2 and valves[1]. Anything
            // but 1 to 3, or a wheel not set in the pump, is skipped, which keeps the index inside
            // the array.
            const int k = wheel.back() - '0';
            if (k < 1 || k > 3 || !*valves[k - 1]) continue;
            Object* valve = valves[k - 1]->get();
            // For wheels 2 and 3 the parent of the handle's object is the spot; with no parent,
            // the object itself serves.
            Object* spot = k == 1 || !valve->parent() ? valve : valve->parent();
            out.push_back({wheel, spot->transform().position(), spot});
        }
        return out;
    };
    job.reach = 0.35f;  // the pump takes over within 0.75
    // Eight steps come to about 6.6 s, a little over half the dwell.
    job.dwell = 12;     // eight steps of 0.83 s
    job.busy = [pump] { return pump->bPumping; };
    job.liftWhileBusy = true;
    job.shown = objectShown(job.grab);
    return job;
}

std::optional<ToolJob> gasPump(Engine& e) {
    Handle<GasPump> pump = e.scene().findObjectOfType<GasPump>(true);
    if (!pump) return std::nullopt;
    ToolJob job;
    job.tool = "gas pump";
    job.grab = &pump->object();
    job.probe = [pump] { return positionOf(pump->NozzleTip, &pump->object()); };
    job.targets = [pump] {
        std::vector<RobotTarget> out;
        // The tank is the one possible target, listed while it is shown and fuel is below 5. At 5
        // the list is empty and nothing is left to do.
        if (pump->fuel < 5 && pump->FuelTank && pump->FuelTank->activeInHierarchy())
            out.push_back({"FuelTank", pump->FuelTank->transform().position(), pump->FuelTank});
        return out;
    };
    job.reach = 0.12f;  // the pump takes over within 0.3
    job.dwell = 10;     // five units, a second each
    job.busy = [pump] { return pump->bTanking; };
    job.liftWhileBusy = true;
    job.shown = objectShown(job.grab);
    return job;
}

}  // namespace

// Looks the tool up again on every call and keeps nothing, so ask again after a scene load. An
// action outside 1 to 11 gives nothing, just as an absent tool does.
std::optional<ToolJob> toolJob(Engine& e, int action) {
    switch (action) {
        case 1:
            return leafBlower(e);
        case 2:
            return shears(e);
        case 3:
            return waterHose(e);
        case 4:
            return waterGun(e);
        case 5:
            return wheelBrush(e);
        case 6:
            return sponge(e);
        case 7:
            return rotatingBrush(e);
        case 8:
            return waxCloth(e);
        case 9:
            return polisher(e);
        case 10:
            return tirePump(e);
        case 11:
            return gasPump(e);
        default:
            return std::nullopt;
    }
}
