/*
 * Sets a mission up from its object's name, shows its title and star count, and passes taps on its
 * button to UIEvents. awake fixes the ID and the LevelsManager first, because start then needs
 * both to find the progress record and count the stars. Select keeps a copy of the chosen mission
 * under one holder object that survives scene loads.
 */
#include "pairs/Mission.h"

#include <charconv>

#include "pairs/DataManager.h"
#include "pairs/LevelsManager.h"
#include "pairs/UIEvents.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Spaces around the number and one plus sign are accepted, and id is written only on Ok. Text
// after a second dash is cut off: "Mission-12-b" gives 12, while "Mission--3" leaves nothing to
// read and gives NotANumber.
Mission::NameID Mission::ParseID(std::string_view name, int& id) {
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return NameID::NoDash;
    std::string_view text = name.substr(dash + 1);
    text = text.substr(0, text.find('-'));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars takes no leading plus, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return NameID::NotANumber;
    id = value;
    return NameID::Ok;
}

void Mission::awake() {
    if (auto* button = getComponent<engine::Button>())
        if (auto* events = scene().findObjectOfType<UIEvents>()) {
            // Handles are captured instead of raw pointers, so the listener can test whether the
            // UIEvents is still there when the tap comes.
            engine::Handle<Mission> self(this);
            engine::Handle<UIEvents> handler(events);
            button->onClick.addListener([self, handler] {
                if (handler) handler->MissionButtonEvent(self.get());
            });
        }
    switch (ParseID(object().name(), ID)) {
        case NameID::Ok:
            break;
        case NameID::NoDash:
            // Nothing after a dash to read: the rest of the set-up cannot go on.
            log().error("Invalid Mission Name");
            return;
        case NameID::NotANumber:
            log().error("Invalid Mission Name");
            ID = 0;
            break;
    }
    levelsManagerComponent = getComponent<LevelsManager>();
    if (levelsManagerComponent && (missionTitle.empty() || missionTitle == "New Mission"))
        missionTitle = "Pack " + std::to_string(ID);
    log().info("Setting up Mission <b>" + missionTitle + "</b> of ID " + std::to_string(ID));
    if (engine::Object* title = object().find("Title"))
        if (auto* text = title->getComponent<engine::Text>()) text->text = missionTitle;
}

void Mission::start() {
    SetStarsScore();
}

std::string Mission::GetStarsCount() const {
    DataManager* data = DataManager::instance.get();
    if (!data || !levelsManagerComponent) return "";
    DataManager::MissionData* record =
        DataManager::FindMissionDataById(ID, &data->filterdMissionsData);
    if (!record) return "";
    auto stars = [](const DataManager::LevelData& l) {
        const int n = int(l.starsNumber);
        return n >= 1 && n <= 3 ? n : 0;
    };
    // A single-level mission counts only its first record, out of 3. Otherwise four levels with 2,
    // 3, 0 and 0 stars give "5/12".
    int collected = 0, total = 3;
    if (levelsManagerComponent->singleLevel) {
        if (!record->levelsData.empty()) collected = stars(record->levelsData.front());
    } else {
        total = 3 * int(levelsManagerComponent->levels.size());
        for (const auto& l : record->levelsData) collected += stars(l);
    }
    return std::to_string(collected) + "/" + std::to_string(total);
}

void Mission::SetStarsScore() {
    if (engine::Object* count = object().find("Score/StarsCount"))
        if (auto* text = count->getComponent<engine::Text>()) text->text = GetStarsCount();
}

void Mission::Select(Mission& mission) {
    engine::Engine& e = mission.engine();
    if (!kept_) {
        engine::Object& holder = e.scene().createObject("SelectedMission");
        holder.setActive(false);
        e.scene().keepAcrossLoads(holder);
        kept_ = &holder;
    }
    // The kept copy itself may be chosen again; it must not reach the loop below, which would
    // destroy it before it could be copied.
    if (mission.object().isChildOf(*kept_)) {
        selectedMission = &mission;
        return;
    }
    for (auto& earlier : kept_->children()) e.scene().destroy(*earlier);
    engine::Object& copy = e.scene().instantiate(mission.object(), kept_.get());
    selectedMission = copy.getComponent<Mission>();
}
