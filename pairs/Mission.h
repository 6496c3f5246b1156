#pragma once
// A mission (a pack of levels) on its button in the mission list: its ID from
// the object's name ("Mission-1"), its title and its star count, and the
// choice of the mission to play.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Static.h"

class LevelsManager;

class Mission : public engine::Behaviour<Mission> {
public:
    inline static engine::Static<engine::Handle<Mission>>
        selectedMission;  // the mission the player opened

    int ID = -1;
    std::string missionTitle = "New Mission";
    engine::Handle<LevelsManager> levelsManagerComponent;

    void awake() override;
    void start() override;

    // Stars collected over stars to collect ("5/12"); empty when the progress is missing.
    std::string GetStarsCount() const;
    // Shows the star count in "Score/StarsCount".
    void SetStarsScore();

    // Chooses the mission to play. Its object lives in the scene of the
    // mission list and the board reads it after that scene has gone, so a
    // copy of it is kept, out of sight, across scene loads.
    static void Select(Mission& mission);

    // The number after the first dash of a name ("Mission-12" gives 12).
    enum class NameID { Ok, NoDash, NotANumber };
    static NameID ParseID(std::string_view name, int& id);

private:
    inline static engine::Static<engine::Handle<engine::Object>>
        kept_;  // holds the copy of the chosen mission
};
