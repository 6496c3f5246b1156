#pragma once
// The shears: eased after the finger; when their trigger touches a branch
// stuck to the car (an object with a Branch) they snap onto it, cut it and
// the branch falls away. Other colliders they touch are left alone.
#include <string>

#include "tools/DragTool.h"

class Shears : public engine::Behaviour<Shears, DragTool> {
public:
    Shears() : Behaviour(dragLimits::Shears) {}

    bool bEnableCut = true;  // a new cut may start; cleared while a cut runs
    // Branches not yet cut (read by the help pointer).
    std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
    // How far the shears keep from the finger's world point while following.
    engine::Vec3 offPos{1, 0.6f, 0};
    // Where the shears sit relative to a branch while cutting it (branch - offPos2).
    engine::Vec3 offPos2{-0.5f, 0.5f, 0};

    void awake() override;
    void update() override;
    void onDisable() override;
    void onBeginDrag(engine::PointerEvent& e) override;
    void onDrag(engine::PointerEvent& e) override;
    void onEndDrag(engine::PointerEvent& e) override;
    void onTriggerStay(engine::Collider& other) override;

    engine::Sequence CutBranch(engine::Handle<engine::Object> branch);
};
