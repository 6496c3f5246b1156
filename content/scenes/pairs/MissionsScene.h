#pragma once
// "Missions": one big button per mission (its title, its picture and the
// stars collected over the stars to collect); a tap opens its level table.
namespace engine {
class Engine;
}

namespace content::pairs {

void buildMissionsScene(engine::Engine& e);

}  // namespace content::pairs
