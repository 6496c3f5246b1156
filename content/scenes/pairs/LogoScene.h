#pragma once
// "PairsLogo": the pairs game's title, cards flipping in to show a matching
// pair, before its "Main" opens by itself.
#include "platform/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content::pairs {

void buildLogoScene(engine::Engine& e);

// The game's emblem: two cards face down behind two matching cards face up,
// with a sparkle between them; the cards flip in and the sparkle twinkles.
engine::Object& addEmblem(engine::Engine& e, engine::Object& parent, engine::Vec2 pos, float scale);

}  // namespace content::pairs
