#pragma once
// The two stored tracks of the hill drive, "Level_1" and "Level_2": hills a
// small car can climb, coins of 100 and 50, fuel cans, crates of both kinds,
// smash zones, trees and bushes, a start flag and a finish flag. The run
// copies one of them into the scene (Active_Level).
#include <vector>

#include "platform/Object.h"

namespace engine {
class AudioSource;
}

namespace content::drive {

// Track lengths in meters (world units); the finish is 10 beyond.
inline constexpr int kTrack1Length = 600;
inline constexpr int kTrack2Length = 750;
inline constexpr float kStartX = 8;  // where the car is placed

// What the pieces of a track share with the rest of the scene.
struct TrackShared {
    engine::Object* burstEffect = nullptr;  // template copied when a crate bursts
    engine::AudioSource* crack = nullptr;
    engine::AudioSource* boxBlast = nullptr;
    engine::AudioSource* smash = nullptr;
};

// The ground's height at x on track 1 or 2.
float groundHeight(int track, float x);
// The points of track 1 or 2's ground line, left to right.
std::vector<engine::Vec2> groundLine(int track);

// Builds "Level_1" and "Level_2" under parent, both inactive.
void buildTracks(engine::Engine& e, engine::Object& parent, const TrackShared& shared);

}  // namespace content::drive
