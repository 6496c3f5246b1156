// A track is one root "Level_N" at the origin: "Ground" (an edge along the
// ground line, drawn by TrackGround), then its pick-ups, crates, smash zones
// and scenery, each placed on the ground line by x.
#include "content/scenes/drive/Tracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/SceneKit.h"
#include "content/scenes/drive/DriveCars.h"
#include "drive/BoxCollissio.h"
#include "drive/BoxCollission.h"
#include "drive/CarSmash_Controller.h"
#include "drive/ScoreItem.h"
#include "drive/TrackGround.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace content::drive {

namespace {

// Sorting orders on the "Default" layer, back to front, around the car's.
constexpr int kOrderScenery = kOrderCar - 12;
// The gaps of two leave room for a layer in between: flags use kOrderScenery + 1 and still fall
// behind the ground, cones use kOrderSmashZone + 1 and stay behind the crates. The smoke, at
// kOrderCar + 2, lies before the car but behind the pick-ups.
constexpr int kOrderGround = kOrderCar - 10;
constexpr int kOrderSmashZone = kOrderCar - 8;
constexpr int kOrderCrate = kOrderCar - 6;
constexpr int kOrderPickUp = kOrderCar + 4;

// The plans below are drawn in plan units; the world is this much larger.
constexpr float kScale = 1.5f;
constexpr float kPointStep = 0.5f;   // world units between the ground's points
// In world units, unlike the plans: it equals -24 in plan units, left of the first key, where the
// ground is flat.
constexpr float kLeftWall = -36;     // the track's left end: a wall
constexpr float kCoinHeight = 1.6f;  // over the ground, where the car's trigger sweeps
// Five coins at this spacing make a row 8.4 world units long, measured between the outer centres.
constexpr float kCoinSpacing = 2.1f;
constexpr int kCoinsInRow = 5;
constexpr float kCrateSize = 1.2f;
constexpr float kCrateMass = 1.5f;

// Every x and height here is in plan units and is multiplied by kScale when used. The keys must
// not be empty and must be sorted by x, because heightOn takes the first segment that ends at or
// after x. The other lists may be in any order, though the position in coinRows decides the value
// of the coins.
struct TrackPlan {
    const char* name;
    int length;
    std::vector<Vec2> keys;       // ground heights, eased between
    std::vector<float> coinRows;  // where a row of coins starts; odd rows are 50s
    std::vector<float> fuel;
    std::vector<float> crates;    // wooden crates
    std::vector<float> toyBoxes;  // toy boxes (the phone buzzes when they burst)
    std::vector<float> stacks;    // a toy box on a crate
    std::vector<float> smashZones;
};

// Rolling hills, at most about 15 degrees.
const TrackPlan kTrack1{"Level_1",
                        int(kTrack1Length / kScale),
                        {{0, 0},
                         {25, 0},
                         {45, 2.5f},
                         {65, 0.5f},
                         {90, 4},
                         {110, 1.5f},
                         {130, 1.5f},
                         {155, 5.5f},
                         {180, 3},
                         {205, 7},
                         {230, 4},
                         {250, 2.5f},
                         {275, 5},
                         {295, 1.5f},
                         {320, 3.5f},
                         {345, 0.5f},
                         {370, 2.5f},
                         {395, 0}},
                        {10, 36, 78, 98, 140, 166, 192, 218, 240, 262, 284, 308, 330, 352, 378},
                        {60, 160, 260, 360},
                        {65, 250, 345},
                        {116, 295},
                        {395},
                        {18, 124}};

// Bigger hills, at most about 21 degrees.
const TrackPlan kTrack2{
    "Level_2",
    int(kTrack2Length / kScale),
    {{0, 0},   {25, 0},  {50, 4},   {70, 1},  {100, 7}, {125, 3},  {150, 3},
     {175, 8}, {200, 4}, {230, 10}, {255, 6}, {275, 6}, {300, 11}, {330, 5},
     {350, 5}, {375, 9}, {400, 3},  {425, 6}, {450, 1}, {475, 3},  {500, 0}},
    {10, 38, 84, 106, 130, 160, 186, 212, 240, 280, 310, 356, 384, 410, 432, 458, 482},
    {64, 170, 290, 420},
    {70, 200, 340},
    {132, 450},
    {400},
    {20, 265}};

// Any number other than 1 gives the second track, so a third plan needs its own case here.
const TrackPlan& plan(int track) {
    return track == 1 ? kTrack1 : kTrack2;
}

// Cosine easing between the keys; after the last key the ground runs flat to
// beyond the finish, then rises gently so a coasting car comes to rest.
float heightOn(const TrackPlan& p, float x) {
    const auto& k = p.keys;
    // The flat stretch ends 40 plan units past the length, and the rise takes 20 more. trackEnd
    // lies 3 beyond that, so a short level piece remains before the right wall.
    const float runOut = float(p.length) + 40, rise = runOut + 20;
    if (x >= runOut) {
        // The clamp holds t at 1 past the top of the rise, so the ground stays 3.5 plan units
        // above the last key instead of following the cosine down again.
        const float t = std::clamp((x - runOut) / (rise - runOut), 0.f, 1.f);
        return k.back().y + 3.5f * (1 - std::cos(kPi * t)) * 0.5f;
    }
    // Left of the first key its height is held, which gives level ground back to the left wall.
    if (x <= k.front().x) return k.front().y;
    for (size_t i = 0; i + 1 < k.size(); ++i)
        if (x <= k[i + 1].x) {
            // t runs from 0 to 1 across the segment. On Level_1, x = 35 lies halfway between the
            // keys at 25 and 45, so t = 0.5 and the height is 0 + 2.5 * (1 - 0) * 0.5 = 1.25. The
            // slope is zero at both ends of a segment, so neighbouring segments meet without a
            // kink.
            const float t = (x - k[i].x) / (k[i + 1].x - k[i].x);
            return k[i].y + (k[i + 1].y - k[i].y) * (1 - std::cos(kPi * t)) * 0.5f;
        }
    // Reached between the last key and the start of the rise.
    return k.back().y;
}

// The world's ground: the plan scaled up.
float worldHeight(const TrackPlan& p, float x) {
    // Position and height are scaled alike, so the hills keep the angles of the plan. On Level_1,
    // world x 52.5 is plan x 35, whose height of 1.25 becomes 1.875.
    return kScale * heightOn(p, x / kScale);
}

// In world units, the right wall stands 94.5 past the scaled length.
float trackEnd(const TrackPlan& p) {
    return kScale * (float(p.length) + 63);
}

// Builds one track under one root. It keeps references to the plan and the shared effects, so both
// must outlive it; buildTracks uses it as a temporary for a single call. The private helpers hang
// their objects on root_, which is null until build has set it.
class TrackBuilder {
public:
    TrackBuilder(Engine& e, const TrackPlan& p, int track, const TrackShared& shared)
        : e_(e), p_(p), track_(track), shared_(shared) {}

    Object& build(Object& parent) {
        Object& root = e_.scene().createObject(p_.name, &parent);
        // The root is switched off before anything is added and isn't switched on again here, so a
        // finished track stays inactive until it is chosen elsewhere.
        root.setActive(false);
        root_ = &root;
        ground();
        scenery();
        flag("StartFlag", "drive/start_flag", kStartX - 7);
        // The run finishes 10 beyond the length.
        flag("FinishFlag", "drive/finish_flag", kScale * float(p_.length) + 10);
        // The scale is applied here, once, and the helpers take world units. On Level_1 the first
        // row, at plan x 10, starts at 15 with coins of 100; the second, at 36, starts at 54 with
        // coins of 50.
        for (size_t i = 0; i < p_.coinRows.size(); ++i)
            coinRow(kScale * p_.coinRows[i], i % 2 == 1);
        for (float x : p_.fuel) fuelCan(kScale * x);
        for (float x : p_.crates)
            crate<BoxCollissio>(kScale * x, 0, "drive/crate", "drive/crate_cracked");
        for (float x : p_.toyBoxes)
            crate<BoxCollission>(kScale * x, 0, "drive/toy_box", "drive/toy_box_cracked");
        for (float x : p_.stacks) {
            // The toy box is lifted by exactly one crate size: the crate's top and the toy box's
            // bottom both lie 1.22 above the ground, so the stack starts out touching without
            // overlap.
            crate<BoxCollissio>(kScale * x, 0, "drive/crate", "drive/crate_cracked");
            crate<BoxCollission>(kScale * x, kCrateSize, "drive/toy_box", "drive/toy_box_cracked");
        }
        for (size_t i = 0; i < p_.smashZones.size(); ++i)
            smashZone(int(i) + 1, kScale * p_.smashZones[i]);
        return root;
    }

private:
    // Uses the same height function as the collider's points, so whatever is placed by it fits the
    // ground the car drives on.
    float at(float x) const { return groundHeight(track_, x); }

    void ground() {
        Object& g = e_.scene().createObject("Ground", root_);
        auto& edge = g.addComponent<EdgeCollider>();
        // The points are world positions used as local ones, which works only while this object
        // and its parents stay unmoved, unrotated and unscaled.
        edge.setPoints(groundLine(track_));
        edge.setOneSided(true);
        edge.setFriction(1);
        g.addComponent<TrackGround>().sortingOrder = kOrderGround;
    }

    // A picture whose bottom centre stands on the ground at x.
    Object& standing(const std::string& name, const std::string& art, float x, float ppu, int order,
                     Object& parent) {
        Object& o = e_.scene().createObject(name, &parent);
        // The pivot sits slightly above the picture's lower edge and the object 0.15 below the
        // ground line, so the foot sinks in a little and doesn't seem to float on a slope.
        auto s = Sprite::load(e_, "art/" + art, {.pivot = {0.5f, 0.03f}, .pixelsPerUnit = ppu});
        o.transform().setLocalPosition({x, at(x) - 0.15f, 0});
        o.addComponent<SpriteRenderer>(s).sortingOrder = order;
        return o;
    }

    void flag(const std::string& name, const std::string& art, float x) {
        standing(name, art, x, 75, kOrderScenery + 1, *root_);
    }

    // Trees and bushes along the way, spaced unevenly but the same every time.
    void scenery() {
        Object& holder = e_.scene().createObject("Scenery", root_);
        int n = 0;
        for (float x = kLeftWall + 4; x < trackEnd(p_); ++n) {
            // Every third plant is a tree: numbers 2, 5, 8 on the first track and 1, 4, 7 on the
            // second. Using the track number keeps the two from looking alike.
            const bool tree = (n * 7 + track_) % 3 == 0;
            standing(tree ? "Tree" : "Bush", tree ? "drive/tree" : "drive/bush", x,
                     tree ? 60.f : 75.f, kOrderScenery, holder);
            // The remainder is 0 to 8, so the gaps range from 9 to 21 world units. On track 1 the
            // first is 1.5 * (6 + 2) = 12, which puts plants at -32 and -20, and the next is 13.5.
            // With no random source the layout repeats on every build.
            x += kScale * (6 + float((n * 37 + track_ * 11) % 9));
        }
    }

    void coinRow(float x0, bool fifties) {
        // The name comes from the whole part of the start position, such as "Coins15", so two rows
        // starting within the same unit would share a name.
        Object& row = e_.scene().createObject("Coins" + std::to_string(int(x0)), root_);
        for (int i = 0; i < kCoinsInRow; ++i) {
            const float x = x0 + kCoinSpacing * float(i);
            pickUp(row, fifties ? "Coin50" : "Coin100", fifties ? "drive/coin50" : "ui/coin", x,
                   ScoreType::Coin, fifties ? 50 : 100);
        }
    }

    void fuelCan(float x) { pickUp(*root_, "Fuel", "drive/fuel_can", x, ScoreType::Fuel, 0); }

    void pickUp(Object& parent, const std::string& name, const std::string& art, float x,
                ScoreType type, int score) {
        Object& o = e_.scene().createObject(name, &parent);
        // The height is looked up for each pick-up by itself, so a row of coins follows the slope
        // under it.
        o.transform().setLocalPosition({x, at(x) + kCoinHeight, 0});
        o.addComponent<SpriteRenderer>(Sprite::load(e_, "art/" + art, {.pixelsPerUnit = 100}))
            .sortingOrder = kOrderPickUp;
        auto& hit = o.addComponent<CircleCollider>();
        hit.setRadius(0.5f);
        // As a trigger it reports the touch without pushing the car or slowing it down.
        hit.setIsTrigger(true);
        auto& item = o.addComponent<ScoreItem>();
        item.type = type;
        item.Score = type == ScoreType::Coin ? score : 0;
    }

    // Box is BoxCollissio for the wooden crates and BoxCollission for the toy boxes, two names
    // that are easily mixed up. A type used here must offer all the fields set at the end under
    // these same names.
    template <class Box>
    void crate(float x, float lift, const std::string& art, const std::string& cracked) {
        Object& o = e_.scene().createObject("Crate", root_);
        // The position is the box's centre: half its size above the ground or the box below, plus
        // 0.02 so that it doesn't start out pressed into the ground.
        o.transform().setLocalPosition({x, at(x) + lift + kCrateSize * 0.5f + 0.02f, 0});
        o.addComponent<Rigidbody>().setMass(kCrateMass);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({kCrateSize, kCrateSize});
        box.setFriction(0.6f);
        // 120 / 1.2 gives 100 pixels per unit, so the picture is as large as the collider. The
        // cracked sprite uses the same figure and therefore doesn't change size when swapped in.
        const float ppu = 120 / kCrateSize;  // the pictures are 120 px
        auto& r =
            o.addComponent<SpriteRenderer>(Sprite::load(e_, "art/" + art, {.pixelsPerUnit = ppu}));
        r.sortingOrder = kOrderCrate;
        auto& b = o.addComponent<Box>();
        b.explossionParticles = shared_.burstEffect;
        b.ScratchSprite = Sprite::load(e_, "art/" + cracked, {.pixelsPerUnit = ppu});
        b.Crack = shared_.crack;
        b.BoxBlast = shared_.boxBlast;
        b.spriteRenderer = &r;
        b.boxCollider = &box;
    }

    void smashZone(int k, float x) {
        Object& zone = e_.scene().createObject("SmashZone" + std::to_string(k), root_);
        zone.transform().setLocalPosition({x, at(x), 0});
        auto& trigger = zone.addComponent<BoxCollider>();
        trigger.setSize({3.6f, 2.4f});
        // Half the height, so the trigger's lower edge lies at the zone's origin on the ground.
        trigger.setOffset({0, 1.2f});
        trigger.setIsTrigger(true);
        auto& smash = zone.addComponent<CarSmash_Controller>();
        const float ppu = 120;
        Object& whole = standing("CarWhole", "drive/junk_car", 0, ppu, kOrderSmashZone, zone);
        Object& smashed =
            standing("CarSmashed", "drive/junk_car_smashed", 0, ppu, kOrderSmashZone, zone);
        // standing placed both pictures by the ground height at x = 0, but their parent already
        // stands at the ground height of its own x. Replacing the position keeps that height from
        // being counted a second time.
        whole.transform().setLocalPosition({0, -0.15f, 0});
        smashed.transform().setLocalPosition({0, -0.15f, 0});
        smashed.setActive(false);
        Object& cones = e_.scene().createObject("Cones", &zone);
        // Runs for -1 and 1 only, which puts the cones at -2.6 and 2.6, outside the trigger's half
        // width of 1.8.
        for (int side = -1; side <= 1; side += 2) {
            Object& cone = standing(side < 0 ? "ConeLeft" : "ConeRight", "drive/cone", 0, 110,
                                    kOrderSmashZone + 1, cones);
            cone.transform().setLocalPosition({2.6f * float(side), -0.1f, 0});
        }
        Object& smoke = e_.scene().createObject("Smoke", &zone);
        smoke.transform().setLocalPosition({0, 1.2f, 0});
        auto& ps = smoke.addComponent<ParticleSystem>();
        ps.main = {.duration = 1.5f,
                   .looping = false,
                   .startLifetime = {0.9f, 1.6f},
                   .startSpeed = {1.2f, 3},
                   .startSize = {0.8f, 1.5f},
                   .startRotation = {0, 360},
                   .startColor = {Color::rgb(200, 200, 210), Color::white()},
                   .gravityModifier = -0.05f,
                   .playOnAwake = false,
                   .maxParticles = 40};
        // Nothing is emitted continuously: the two bursts give 18 + 8 = 26 puffs, within the limit
        // of 40. Because playOnAwake is off, the smoke waits for something to play it.
        ps.emission = {.rateOverTime = 0,
                       .bursts = {{.time = 0, .count = 18}, {.time = 0.3f, .count = 8}}};
        ps.shape = {.type = ParticleShape::Circle, .radius = 0.9f, .arc = 180};
        ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 0.5f}, {1, 1.8f}})};
        ps.colorOverLifetime = {.enabled = true,
                                .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
        ps.rendering.sprite = sprite(e_, "fx/smoke_puff");
        ps.sortingOrder = kOrderCar + 2;
        // The intact car comes first and the wreck second, and only the first is active at the
        // start. The order matters to code that picks them by index.
        smash.Car = {&whole, &smashed};
        smash.Smoke = &ps;
        smash.CrackSound = shared_.smash;
        smash.CarFinish = &cones;
    }

    Engine& e_;
    const TrackPlan& p_;
    // Kept beside the plan because groundHeight takes a number; it must be the number that plan()
    // maps to p_, or objects would be placed on the other track's hills.
    int track_;
    const TrackShared& shared_;
    Object* root_ = nullptr;
};

}  // namespace

// Takes and returns world units. An x beyond either wall still gets a height, as the ends of the
// profile are simply continued.
float groundHeight(int track, float x) {
    return worldHeight(plan(track), x);
}

std::vector<Vec2> groundLine(int track) {
    const TrackPlan& p = plan(track);
    std::vector<Vec2> pts;
    // Walls at both ends keep the car on the track.
    pts.push_back({kLeftWall, worldHeight(p, kLeftWall) + 18});
    // trackEnd is a multiple of 1.5, so steps of 0.5 from -36 land on it; the small margin keeps
    // rounding from dropping that last point. The wall point added afterwards has the same x,
    // which makes the wall vertical.
    for (float x = kLeftWall; x <= trackEnd(p) + 1e-3f; x += kPointStep)
        pts.push_back({x, worldHeight(p, x)});
    pts.push_back({trackEnd(p), worldHeight(p, trackEnd(p)) + 18});
    return pts;
}

// The numbers passed must agree with plan(). Both roots are left inactive under the parent, and
// the references returned by build aren't kept.
void buildTracks(Engine& e, Object& parent, const TrackShared& shared) {
    TrackBuilder(e, kTrack1, 1, shared).build(parent);
    TrackBuilder(e, kTrack2, 2, shared).build(parent);
}

}  // namespace content::drive
