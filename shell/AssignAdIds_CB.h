#pragma once
// Holds the game's web addresses (settings of the first scene) and keeps the
// screen awake while the game runs.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

class AssignAdIds_CB : public engine::Behaviour<AssignAdIds_CB> {
public:
    inline static engine::Static<engine::Handle<AssignAdIds_CB>> instance;

    std::string moreGames;      // the studio's page of more games
    std::string rates_us;       // this game's store page
    std::string privacypolicy;  // the privacy-policy page

    void awake() override;
};
