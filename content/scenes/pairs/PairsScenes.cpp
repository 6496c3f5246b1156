/*
 * Keeps a single table that pairs each scene name with the function that builds it. Registration
 * hands every entry to the scene loader, and sceneNames gives out the names alone, in table order.
 * Both read the same table, so the two cannot drift apart.
 */
#include "content/scenes/pairs/PairsScenes.h"

#include "content/scenes/pairs/GameScene.h"
#include "content/scenes/pairs/HowToPlayScene.h"
#include "content/scenes/pairs/LevelsScene.h"
#include "content/scenes/pairs/LogoScene.h"
#include "content/scenes/pairs/MainMenuScene.h"
#include "content/scenes/pairs/MissionsScene.h"
#include "content/scenes/pairs/OptionsScene.h"
#include "platform/SceneLoader.h"

namespace content::pairs {

namespace {
struct Entry {
    const char* name;
    engine::SceneBuilder build;
};
const Entry kScenes[] = {{"PairsLogo", buildLogoScene},    {"Main", buildMainMenuScene},
                         {"Missions", buildMissionsScene}, {"Levels", buildLevelsScene},
                         {"Game", buildGameScene},         {"HowToPlay", buildHowToPlayScene},
                         {"Options", buildOptionsScene}};
}  // namespace

void registerPairsScenes(engine::SceneLoader& scenes) {
    for (const Entry& s : kScenes) scenes.registerScene(s.name, s.build);
}

const std::vector<std::string>& sceneNames() {
    // Filled on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& s : kScenes) out.emplace_back(s.name);
        return out;
    }();
    return names;
}

}  // namespace content::pairs
