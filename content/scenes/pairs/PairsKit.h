#pragma once
// What the scenes of the pairs game share: the objects that live for the
// whole run (the progress keeper and the sound holder) and the card pictures.
#include <memory>
#include <string>

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

class DataManager;

namespace content::pairs {

// The progress keeper "DataManager", made once per run.
DataManager& ensureDataManager(engine::Engine& e);
// The sound holder "AudioSources": the music source and the effects source.
void ensureAudioSources(engine::Engine& e);

// The card's base, nine-sliced so it fits cells of any shape.
std::shared_ptr<engine::Sprite> cardBase(engine::Engine& e);

}  // namespace content::pairs
