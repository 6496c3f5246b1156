#pragma once
// Shows one of two variants of a part of a scene, as the "GamePlayDv" key asks
// (1: the A/B variant; anything else: the default).
#include "platform/Object.h"

class GameplayAbTest : public engine::Behaviour<GameplayAbTest> {
public:
    engine::Handle<engine::Object> AbTest_Data;
    engine::Handle<engine::Object> Default_Data;

    void start() override;
};
