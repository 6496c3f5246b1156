#pragma once
// Small helpers of the pairs game: scene objects by tag in name order, and a
// sound played once on an object of its own.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {
class AudioClip;
class Engine;
class Object;
}  // namespace engine

class UIExtension {
public:
    // Every active scene object with the tag, sorted by name the way people
    // read names: letters first without regard to case, lower case first on a tie.
    static std::vector<engine::Object*> FindGameObjectsWithTagSorted(engine::Engine& e,
                                                                     std::string_view tag);
    static bool NameLess(std::string_view a, std::string_view b);

    // Plays the clip once at the volume on a new object "one shot audio", which
    // goes when the clip has ended. Nothing for no clip or a volume of 0.
    static void PlayOneShotClipAt(engine::Engine& e, std::shared_ptr<const engine::AudioClip> clip,
                                  engine::Vec3 position, float volume);
};
