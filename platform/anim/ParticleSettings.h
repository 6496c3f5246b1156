#pragma once
// The settings of a particle effect, grouped the way an effect designer
// thinks of them: the main values every particle starts with, emission,
// the shape it is emitted from, changes over each particle's life, and how
// it is drawn. Filled by the scenes with designated initializers.
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"
#include "platform/render/RenderContext.h"

namespace engine {

class Sprite;

// A number drawn anew for each particle between two bounds; equal bounds
// make it a constant.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// A colour drawn between two colours, or a constant.
struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color c) : min(c), max(c) {}
    constexpr MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
};

enum class SimulationSpace {
    Local,  // particles move with the effect's object
    World,  // particles stay where they were emitted when the object moves
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMain {
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    float startDelay = 0;
    MinMax startLifetime{5};  // seconds
    MinMax startSpeed{5};     // units per second along the emission direction
    MinMax startSize{1};      // units across
    MinMax startRotation{0};  // degrees about the view axis
    MinMaxColor startColor{};
    float gravityModifier = 0;  // times the world's gravity, 9.81 units/s² downward
    float drag = 0;             // share of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;  // starts when enabled
    int maxParticles = 1000;
    bool useUnscaledTime = false;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 30;
    int cycles = 1;         // how many times it fires per emission cycle
    float interval = 0.1f;  // seconds between its cycles
};

struct ParticleEmission {
    bool enabled = true;      // off: no new particles; the living ones carry on
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts{};
};

enum class ParticleShape {
    Point,   // from the centre, in every direction of the view plane
    Circle,  // from a disc in the view plane, outward
    Cone,    // from a disc, along the local z axis spread by angle: turn -90° about x to spray up
    Box,     // from anywhere in a box, along the local z axis
};

struct ParticleShapeSettings {
    ParticleShape type = ParticleShape::Cone;
    float angle = 25;           // cone: degrees from its axis at the rim
    float radius = 1;           // circle and cone
    float radiusThickness = 1;  // 1: the whole disc; 0: its rim only
    float arc = 360;            // circle and cone: degrees of the disc used
    Vec3 boxSize{1, 1, 1};
    Vec3 position{};               // offset of the shape in the effect's space
    Vec3 rotation{};               // Euler degrees of the shape in the effect's space
    bool randomDirection = false;  // every particle leaves in a random direction of the view plane
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color{};  // multiplies the start colour
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    AnimationCurve size{};  // over a life from 0 to 1; multiplies the start size
};

struct ParticleRotationOverLifetime {
    bool enabled = false;
    MinMax angularVelocity{45};  // degrees per second
};

// How particles are drawn; the sorting layer and order are the effect's
// Drawable fields (sortingLayerName, sortingOrder).
struct ParticleRendering {
    std::shared_ptr<Sprite> sprite{};    // each particle's picture; none: a plain square
    BlendMode blend = BlendMode::Alpha;  // Additive makes sparkles glow
};

struct Particle {
    Vec3 position;  // in the effect's space (local or world, see SimulationSpace)
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color startColor;
    Color color;
};

}  // namespace engine
