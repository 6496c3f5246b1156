// The 22 car models: the named pieces the tools and the stager look for, the
// bubble anchors, where the layouts put things, the animations and the
// stand-in for cars whose art is not there yet.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/cars/CarLayout.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "tests/cars/CarFixture.h"
#include "tools/Branch.h"

using namespace engine;
using content::cars::CarLayout;
using content::cars::kCarCount;

namespace {

// Turns a number into text for paths and messages. Cars count from 0 and pieces from 1: the first
// model is CarModel0, its first dirt patch Dirt1.
std::string n(int i) {
    return std::to_string(i);
}

// Every piece a car with this many wheels must have, by path under the model.
std::vector<std::string> requiredPaths(int wheels) {
    // The pieces every car has once, whatever its wheels. With the thirty numbered ones and seven
    // for each wheel, a car with two wheels must have 12 + 30 + 14 = 56 paths.
    std::vector<std::string> p = {"Body",     "Mask",          "Mask/Dirt", "Mask/Stains",
                                  "Mask/Wax", "Mask/FuelTank", "MaskWater", "MaskWater/Water",
                                  "Sparkles", "Leaves",        "Branches",  "Bubbles"};
    for (int i = 1; i <= 5; ++i) {
        p.push_back("Mask/Dirt/Dirt" + n(i));
        p.push_back("Mask/Stains/stain" + n(i));
        p.push_back("Mask/Wax/Wax" + n(i));
        p.push_back("Sparkles/sp" + n(i));
        p.push_back("Leaves/Leaves" + n(i));
        p.push_back("Branches/branch" + n(i));
    }
    // Wheels count from 1 and sit directly under the model, each with its own full set of parts.
    for (int k = 1; k <= wheels; ++k) {
        const std::string w = "Wheel" + n(k);
        for (const char* part : {"/psDirt", "/Valwe", "/AnimationHolder", "/AnimationHolder/Mask",
                                 "/AnimationHolder/Mask/Wheel", "/AnimationHolder/FlatTire"})
            p.push_back(w + part);
        // The dirt's name repeats the number of its wheel, so the one under Wheel2 is WheelDirt02.
        p.push_back(w + "/AnimationHolder/Mask/Wheel/WheelDirt0" + n(k));
    }
    return p;
}

// What each piece must carry for the tool that uses it.
void expectPieces(Object& car, int k) {
    // The callers loop over many cars, and this names the car in every failure reported below.
    SCOPED_TRACE("car " + n(k));
    const int wheels = content::cars::car(k).wheelCount;
    for (const std::string& path : requiredPaths(wheels))
        EXPECT_NE(car.find(path), nullptr) << "missing " << path;
    // The required paths only prove that there are enough wheels. Looking for one more, Wheel3 on
    // a car with two, proves there are not too many.
    EXPECT_EQ(car.find("Wheel" + n(wheels + 1)), nullptr) << "a wheel too many";
    // The lines below use what find returns without a check, so a missing piece must end the
    // function here instead of crashing the run. HasFailure looks at the whole test: after one car
    // has failed, later cars in the same test get the path checks only.
    if (::testing::Test::HasFailure()) return;

    for (const char* m : {"Mask", "MaskWater"}) {
        auto* mask = car.find(m)->getComponent<Mask>();
        // A failed ASSERT leaves only this function; the caller's loop still goes on to the next
        // car.
        ASSERT_NE(mask, nullptr) << m;
        EXPECT_TRUE(mask->shapeFromImage) << m << " is cut by the paint";
        EXPECT_FALSE(mask->showMaskGraphic) << m;
    }
    // The water sheet starts fully transparent, so a car that has not been hosed shows none of it.
    EXPECT_FLOAT_EQ(car.find("MaskWater/Water")->getComponent<Image>()->color.a, 0.f);
    for (int i = 1; i <= 5; ++i) {
        // Each of these must be a raycast target, wax included although it starts invisible: a
        // patch that is not one would look right and never react to its tool.
        for (std::string hit :
             {"Mask/Dirt/Dirt" + n(i), "Mask/Stains/stain" + n(i), "Mask/Wax/Wax" + n(i)}) {
            auto* image = car.find(hit)->getComponent<Image>();
            ASSERT_NE(image, nullptr) << hit;
            EXPECT_TRUE(image->raycastTarget) << hit << " is found by the tools' hit tests";
        }
        EXPECT_FLOAT_EQ(car.find("Mask/Wax/Wax" + n(i))->getComponent<Image>()->color.a, 0.f)
            << "wax starts invisible";
        auto* sparkle = car.find("Sparkles/sp" + n(i))->getComponent<ParticleSystem>();
        ASSERT_NE(sparkle, nullptr);
        EXPECT_FALSE(sparkle->emission.enabled) << "sparkles wait for the polisher";
        auto* heap = car.find("Leaves/Leaves" + n(i))->getComponent<ParticleSystem>();
        ASSERT_NE(heap, nullptr);
        EXPECT_FALSE(heap->main.playOnAwake) << "leaves lie still until blown";
        // Bound without a null check, which holds because the path was among those checked at the
        // top.
        Object& branch = *car.find("Branches/branch" + n(i));
        ASSERT_NE(branch.getComponent<Image>(), nullptr);
        auto* collider = branch.getComponent<Collider>();
        ASSERT_NE(collider, nullptr) << "the shears find branches by their colliders";
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_NE(branch.getComponent<Branch>(), nullptr) << "a cut branch must fall";
    }
    for (int w = 1; w <= wheels; ++w) {
        const std::string wheel = "Wheel" + n(w);
        // The wheel's dirt spray must stay quiet on a new car, so both ways for it to start by
        // itself are ruled out: emission and playing on awake.
        auto* spray = car.find(wheel + "/psDirt")->getComponent<ParticleSystem>();
        ASSERT_NE(spray, nullptr);
        EXPECT_FALSE(spray->emission.enabled);
        EXPECT_FALSE(spray->main.playOnAwake);
        EXPECT_NE(car.find(wheel + "/AnimationHolder/Mask")->getComponent<Mask>(), nullptr);
        EXPECT_NE(car.find(wheel + "/AnimationHolder/FlatTire")->getComponent<Image>(), nullptr);
        auto* dirt = car.find(wheel + "/AnimationHolder/Mask/Wheel/WheelDirt0" + n(w))
                         ->getComponent<Image>();
        ASSERT_NE(dirt, nullptr);
        EXPECT_TRUE(dirt->raycastTarget);
        // The wheel brush climbs four parents from the dirt to the wheel.
        EXPECT_EQ(car.find(wheel + "/AnimationHolder/Mask/Wheel/WheelDirt0" + n(w))
                      ->parent()
                      ->parent()
                      ->parent()
                      ->parent()
                      ->name(),
                  wheel);
    }
}

}  // namespace

TEST_F(CarFixture, TwentyTwoInactiveModelsInCarOrder) {
    ASSERT_EQ(int(models.size()), kCarCount);
    // The place in the list is the car number, and the name must agree with it, since the rest of
    // the tests pick cars by index.
    for (int k = 0; k < kCarCount; ++k) {
        EXPECT_EQ(models[k]->name(), "CarModel" + n(k));
        EXPECT_FALSE(models[k]->activeSelf()) << "car " << k;
        EXPECT_EQ(models[k]->parent(), shelf);
        auto* anim = models[k]->getComponent<Animator>();
        ASSERT_NE(anim, nullptr) << "car " << k;
        // These names are how the tests, and whoever drives the car, set its animation; a renamed
        // parameter should show up here first.
        for (const char* b : {"bDrive", "bDriveOut", "bFlyOut", "bTest"})
            EXPECT_TRUE(anim->hasParameter(b)) << "car " << k << " " << b;
    }
}

TEST_F(CarFixture, EveryModelHasThePiecesItsWheelCountNeeds) {
    for (int k = 0; k < kCarCount; ++k) expectPieces(*models[k], k);
}

TEST_F(CarFixture, TheStagersCopyKeepsEveryPiece) {
    // place() instantiates the model, so this shows that the pieces, their components and their
    // settings survive the copying. The four cars are spread from the first to the last.
    for (int k : {0, 8, 15, 21}) expectPieces(place(k), k);
}

TEST_F(CarFixture, TwentyBubbleAnchorsReadyForTheSponge) {
    for (int k = 0; k < kCarCount; ++k) {
        SCOPED_TRACE("car " + n(k));
        Object* bubbles = models[k]->find("Bubbles");
        ASSERT_NE(bubbles, nullptr);
        ASSERT_EQ(bubbles->childCount(), 20);
        // All twenty anchors share one name, so they can be told apart only by tag and position in
        // the list, not by path.
        for (const auto& bp : bubbles->children()) {
            EXPECT_EQ(bp->name(), "BP");
            EXPECT_TRUE(bp->compareTag("ANCHOR"));
            auto* image = bp->getComponent<Image>();
            ASSERT_NE(image, nullptr);
            // It is the picture that is switched off, not the object: the anchor keeps its
            // animator and collider ready for the sponge.
            EXPECT_FALSE(image->enabled()) << "no bubble before the sponge";
            auto* anim = bp->getComponent<Animator>();
            ASSERT_NE(anim, nullptr);
            for (const char* t : {"activate", "show", "disable"})
                EXPECT_TRUE(anim->hasParameter(t)) << t;
            EXPECT_NE(bp->getComponent<CircleCollider>(), nullptr);
        }
    }
}

TEST_F(CarFixture, BubblePopsInOnShowAndItsPictureGoesOffAtOnceOnDisable) {
    // One bubble stands for all of them: the eighth of car 3, as children count from 0. It works
    // on a placed copy because the models themselves are inactive.
    Object& car = place(3);
    Object& bp = *car.find("Bubbles")->child(7);
    auto& anim = *bp.getComponent<Animator>();
    auto& image = *bp.getComponent<Image>();
    h.step(2);
    EXPECT_FALSE(image.enabled());
    anim.setTrigger("activate");
    // Two steps give the animator time to take the trigger and apply the new state before the
    // picture is checked.
    h.step(2);
    EXPECT_FALSE(image.enabled()) << "armed, still invisible";
    anim.setTrigger("show");
    h.step(2);
    EXPECT_TRUE(image.enabled());
    // A full second lets the pop-in run out, to show that its end does not switch the picture off
    // again.
    h.runFor(1.0);
    EXPECT_TRUE(image.enabled()) << "a shown bubble stays";
    anim.setTrigger("disable");
    // A single step on purpose, where the other triggers get two: the picture must be off in the
    // very next frame, not at the end of the burst.
    h.step();
    // The brush checks enabled pictures every 0.1 s; a bursting bubble must not count twice.
    EXPECT_FALSE(image.enabled());
    // The rest of the burst plays out here and must not bring the picture back.
    h.runFor(1.0);
    EXPECT_FALSE(image.enabled());
    anim.setTrigger("show");
    h.step(2);
    EXPECT_TRUE(image.enabled()) << "the sponge can foam it again";
}

TEST_F(CarFixture, PiecesLieOnTheBody) {
    for (int k = 0; k < kCarCount; ++k) {
        SCOPED_TRACE("car " + n(k));
        Object& car = *models[k];
        // Positions are measured from the body's centre, so half the size each way is the limit: a
        // body 720 wide allows x from -360 to 360.
        const Vec2 size = car.getComponent<RectTransform>()->size();
        std::vector<std::string> pieces = {"Mask/FuelTank"};
        for (int i = 1; i <= 5; ++i)
            for (std::string p : {"Mask/Dirt/Dirt", "Mask/Stains/stain", "Mask/Wax/Wax",
                                  "Leaves/Leaves", "Branches/branch", "Sparkles/sp"})
                pieces.push_back(p + n(i));
        // The wheels are added by the car's own count, as asking for a wheel that the car lacks
        // would dereference null below.
        for (int w = 1; w <= content::cars::car(k).wheelCount; ++w)
            pieces.push_back("Wheel" + n(w));
        for (const std::string& p : pieces) {
            // This is the position within the piece's own group, such as Mask/Dirt, so the
            // comparison counts on the groups being centred on the body.
            const Vec3 at = car.find(p)->transform().localPosition();
            EXPECT_TRUE(std::abs(at.x) <= size.x / 2 && std::abs(at.y) <= size.y / 2)
                << p << " at (" << at.x << ", " << at.y << ") is off the " << size.x << " x "
                << size.y << " body";
        }
        for (const auto& bp : car.find("Bubbles")->children()) {
            const Vec3 at = bp->transform().localPosition();
            EXPECT_TRUE(std::abs(at.x) <= size.x / 2 && std::abs(at.y) <= size.y / 2)
                << "bubble at (" << at.x << ", " << at.y << ")";
        }
    }
}

// The artists' files themselves, for the cars drawn so far.
TEST(CarLayouts, EveryLayoutPointLiesInsideItsBody) {
    // Cars without a layout are skipped, so the number looked at is kept; without the check at the
    // end, a wrong folder would pass by testing nothing.
    int checked = 0;
    for (int k = 0; k < kCarCount; ++k) {
        const std::string file = CarLayout::folder(k) + "/layout.json";
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE(file);
        std::string error;
        auto layout = CarLayout::read(file, &error);
        ASSERT_TRUE(layout) << error;
        ++checked;
        EXPECT_EQ(int(layout->wheels.size()), content::cars::car(k).wheelCount);
        // Layout points run from a corner of the canvas at (0, 0), unlike the models' local
        // positions, which run from the centre.
        const Rect body{0, 0, layout->size.x, layout->size.y};
        for (Vec2 p : layout->allPoints())
            EXPECT_TRUE(body.contains(p))
                << "(" << p.x << ", " << p.y << ") is outside " << body.w << " x " << body.h;
        // A wheel is its centre in x and y with its radius in z, and the whole circle must fit. On
        // a 720 x 340 canvas a wheel at (175, 266) with radius 58 spans x 117 to 233 and y 208 to
        // 324, so it passes.
        for (Vec3 w : layout->wheels)
            EXPECT_TRUE(w.y - w.z >= 0 && w.y + w.z <= body.h && w.x - w.z >= 0 &&
                        w.x + w.z <= body.w)
                << "wheel at (" << w.x << ", " << w.y << ") r " << w.z << " leaves the canvas";
    }
    EXPECT_GT(checked, 0) << "car 0 at least has its layout";
}

namespace {
// The alpha of a rasterised paint mask, read straight from its PNG.
class PaintMask {
public:
    // A file that cannot be read leaves the surface null, which loaded() reports. Converting to
    // RGBA32 puts alpha in the fourth byte of each pixel whatever the file's own format; the raw
    // surface is freed here and the converted one belongs to the object.
    explicit PaintMask(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~PaintMask() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Two copies would free the same surface twice, so copying is ruled out.
    PaintMask(const PaintMask&) = delete;
    PaintMask& operator=(const PaintMask&) = delete;
    bool loaded() const { return surface_ != nullptr; }
    // Like painted, this uses the surface without a check, so loaded() has to be asked first.
    Vec2 size() const { return {float(surface_->w), float(surface_->h)}; }
    // A point beyond the image counts as unpainted, which lets paintNear search across the border
    // without reading outside the pixels.
    bool painted(Vec2 p) const {
        const int x = int(p.x), y = int(p.y);
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return false;
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        // Only pixels more than half opaque count as paint, so the faint rim of a smoothed edge
        // does not.
        return row[x * 4 + 3] > 128;
    }
    // Paint anywhere within radius of p.
    bool paintNear(Vec2 p, float radius) const {
        // Walks the square around p two pixels at a time and keeps to the circle. With radius 12
        // the offset (12, 0) is tried, as 144 is not above 144, but (10, 8) is not, as 164 is.
        for (float dy = -radius; dy <= radius; dy += 2)
            for (float dx = -radius; dx <= radius; dx += 2)
                if (dx * dx + dy * dy <= radius * radius && painted({p.x + dx, p.y + dy}))
                    return true;
        return false;
    }

private:
    SDL_Surface* surface_ = nullptr;
};
}  // namespace

// Mud, stains, wax, the tank and the foam must be where the mask lets them
// show; leaves and branches on the body's edge.
TEST(CarLayouts, PatchesSitOnThePaint) {
    int checked = 0;
    for (int k = 0; k < kCarCount; ++k) {
        // A car lacking either its layout or its paint is passed over here; whether an existing
        // layout can be read is checked by the test above.
        auto layout = CarLayout::read(CarLayout::folder(k) + "/layout.json");
        if (!layout) continue;
        PaintMask paint(engine::assetPath("art/cars/car" + n(k) + "/paint.webp"));
        if (!paint.loaded()) continue;
        SCOPED_TRACE("car " + n(k));
        ++checked;
        // Layout points are used as pixel positions in the mask, so with unequal sizes every check
        // below would look in the wrong place.
        EXPECT_EQ(paint.size(), layout->size) << "layout size and paint.svg differ";
        auto on = [&](const char* what, Vec2 p) {
            EXPECT_TRUE(paint.painted(p))
                << what << " at (" << p.x << ", " << p.y << ") is off the paint";
        };
        for (int i = 0; i < 5; ++i) {
            on("dirt", layout->dirt[i]);
            on("stain", layout->stains[i]);
            on("wax", layout->wax[i]);
            // Heaps and branches may lie just over the edge, so paint within 12 pixels of a heap,
            // or 30 of a branch, is enough.
            EXPECT_TRUE(paint.paintNear(layout->leaves[i], 12))
                << "leaf heap " << i << " floats off the body";
            // A branch carries its angle as the third number, so only x and y go into the search.
            EXPECT_TRUE(paint.paintNear({layout->branches[i].x, layout->branches[i].y}, 30))
                << "branch " << i << " floats off the body";
        }
        on("fuel tank", layout->fuelTank);
        const Rect a = layout->bubbleArea;
        // Tries the centres of a grid of five columns and four rows laid over the bubble area.
        // Cell 7 is column 2 of row 1, so it lies at half the width and 0.375 of the height.
        for (int i = 0; i < 20; ++i)
            on("bubble cell", {a.x + a.w * (i % 5 + 0.5f) / 5, a.y + a.h * (i / 5 + 0.5f) / 4});
    }
    EXPECT_GT(checked, 0) << "car 0 at least is drawn";
}

TEST(CarLayouts, ReadRefusesBrokenFiles) {
    engine::testing::TempDir dir;
    struct Case {
        const char* what;
        const char* json;
    };
    // The cases with four dirt patches and with a branch lacking its angle are complete apart from
    // that one entry, so a reader that did not count entries would let them through.
    const Case cases[] = {
        {"not json", "{ size: "},
        {"four dirt patches",
         R"({"size":[800,300],"wheels":[],"fuelTank":[1,1],"dirt":[[1,1],[1,1],[1,1],[1,1]],)"
         R"("stains":[[1,1],[1,1],[1,1],[1,1],[1,1]],"wax":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
         R"("leaves":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
         R"("branches":[[1,1,0],[1,1,0],[1,1,0],[1,1,0],[1,1,0]],"bubbleArea":[1,1,2,2]})"},
        {"no size", R"({"wheels":[]})"},
        {"a branch without its angle",
         R"({"size":[800,300],"wheels":[],"fuelTank":[1,1],"dirt":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
         R"("stains":[[1,1],[1,1],[1,1],[1,1],[1,1]],"wax":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
         R"("leaves":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
         R"("branches":[[1,1],[1,1,0],[1,1,0],[1,1,0],[1,1,0]],"bubbleArea":[1,1,2,2]})"},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "layout.json";
        // The same file is rewritten for each case. The temporary stream closes at the end of this
        // statement, so the text is on disk before it is read.
        std::ofstream(file) << c.json;
        // Fresh for each case, so that a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(CarLayout::read(file.string(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    // A file that does not exist must be refused the same way, without throwing.
    EXPECT_FALSE(CarLayout::read((dir.path() / "missing.json").string(), &error));
}

// Cars still being drawn: a folder with car 0 only stands for the whole set.
class CarStandIns : public CarFixture {
protected:
    engine::testing::TempDir dir;
    void SetUp() override {
        std::filesystem::copy(CarLayout::folder(0), dir.path() / "car0");
        // Car 1 drawn with one wheel too few: not usable either.
        std::filesystem::copy(CarLayout::folder(0), dir.path() / "car1");
        // Replaces the copied layout with one that reads well but lists a single wheel, so that
        // car 1 is refused for its wheel count and not for a broken file.
        std::ofstream(dir.path() / "car1" / "layout.json")
            << R"({"size":[720,340],"wheels":[[175,266,58]],"fuelTank":[92,190],)"
               R"("dirt":[[1,1],[1,1],[1,1],[1,1],[1,1]],"stains":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
               R"("wax":[[1,1],[1,1],[1,1],[1,1],[1,1]],"leaves":[[1,1],[1,1],[1,1],[1,1],[1,1]],)"
               R"("branches":[[1,1,0],[1,1,0],[1,1,0],[1,1,0],[1,1,0]],"bubbleArea":[1,1,2,2]})";
        // Has to come before CarFixture::SetUp, which builds the models and so decides which cars
        // have art.
        CarLayout::overrideArtDir(dir.path().string());
        // Dropped just before the build, so the warnings counted in the test are those of this
        // build alone.
        h.log().clearCaptured();
        CarFixture::SetUp();
    }
    // The override is set on the class, not on this fixture, so it would carry over into later
    // tests and point them at this test's temporary folder.
    void TearDown() override { CarLayout::overrideArtDir(""); }
};

TEST_F(CarStandIns, EachMissingCarWarnsOnceAndStillHasEveryPiece) {
    ASSERT_EQ(int(models.size()), kCarCount);
    for (int k = 0; k < kCarCount; ++k) {
        expectPieces(*models[k], k);
        // The words after the number keep the search exact: "car 1 has" is not found in a line
        // about car 11.
        const std::string warning = "car " + n(k) + " has no usable art";
        int lines = 0;
        for (const auto& line : h.log().captured())
            if (line.level == LogLevel::Warning && line.text.find(warning) != std::string::npos)
                ++lines;
        // Car 0 has its art and must be silent; car 1, refused for its wheels, and the cars with
        // no folder must each give exactly one line.
        EXPECT_EQ(lines, k == 0 ? 0 : 1) << "car " << k;
    }
    // A stand-in is tinted so two of them side by side differ.
    const Color c2 = models[2]->find("Body")->getComponent<Image>()->color;
    const Color c3 = models[3]->find("Body")->getComponent<Image>()->color;
    EXPECT_FALSE(c2 == c3);
    EXPECT_TRUE(models[0]->find("Body")->getComponent<Image>()->color == Color::white());
}

TEST_F(CarFixture, DrivingSpinsTheWheelsAndBouncesTheBodyButNeverMovesTheRoot) {
    Object& car = place(4);
    // A place and scale unlike the defaults, so that an animation writing to the root would be
    // noticed by the exact comparisons below.
    car.transform().setLocalPosition({120, -30, 0});
    car.transform().setLocalScale({1.3f, 1.3f, 1});
    auto& anim = *car.getComponent<Animator>();
    Object& wheel = *car.find("Wheel1/AnimationHolder/Mask/Wheel");
    Object& body = *car.find("Body");
    h.step(2);
    // The wheel's angle at rest, used twice: driving must leave it and stopping must bring it
    // back.
    const float still = wheel.transform().localEulerAngles().z;
    anim.setBool("bDrive", true);
    // Both start beyond any real height, so the first frame sets them.
    float lowest = 1e9f, highest = -1e9f;
    std::vector<float> angles;
    for (int i = 0; i < 40; ++i) {
        h.step();
        angles.push_back(wheel.transform().localEulerAngles().z);
        lowest = std::min(lowest, body.transform().localPosition().y);
        highest = std::max(highest, body.transform().localPosition().y);
    }
    int changes = 0;
    // Forty frames give 39 steps to compare, of which more than 30 must turn the wheel. A wrap
    // from near 360 back to 0 counts as a turn too, so the direction does not matter.
    for (size_t i = 1; i < angles.size(); ++i)
        if (std::abs(angles[i] - angles[i - 1]) > 1) ++changes;
    EXPECT_GT(changes, 30) << "the wheel turns every frame";
    EXPECT_NE(angles.back(), still);
    EXPECT_GT(highest - lowest, 2.f) << "the body bounces";
    EXPECT_EQ(car.transform().localPosition(), (Vec3{120, -30, 0}));
    EXPECT_EQ(car.transform().localScale(), (Vec3{1.3f, 1.3f, 1}));
    // Stopping must settle the car again: after a second the body is back at height 0 and the
    // wheel at its first angle.
    anim.setBool("bDrive", false);
    h.runFor(1.0);
    EXPECT_NEAR(body.transform().localPosition().y, 0, 0.01f) << "at rest again";
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, still, 0.01f);
}

TEST_F(CarFixture, PlaneAndHelicopterLiftOffAndSpinInFlight) {
    struct Case {
        int car;
        const char* blade;
        bool scaleY;  // the propeller flips in y, the rotor in x
    };
    for (const Case c : {Case{20, "Propeller/Blade", true}, Case{21, "Rotor/Blade", false}}) {
        SCOPED_TRACE("car " + n(c.car));
        Object& craft = place(c.car);
        auto& anim = *craft.getComponent<Animator>();
        Object& body = *craft.find("Body");
        Object& blade = *craft.find(c.blade);
        // Reads the axis on which this craft's blade flips. The spin is a scale swinging between
        // positive and negative, so the sign tells whether it turns.
        auto bladeScale = [&] {
            const Vec3 s = blade.transform().localScale();
            return c.scaleY ? s.y : s.x;
        };
        h.step(2);
        // Taken before take-off, since the climb is judged against where this craft's body rests.
        const float ground = body.transform().localPosition().y;
        anim.setBool("bFlyOut", true);
        h.runFor(2.5);
        EXPECT_GT(body.transform().localPosition().y, ground + 50) << "off the ground";
        // Both flags change with no step between them, so the craft goes from climbing straight to
        // flying and must not sink back to the ground.
        anim.setBool("bFlyOut", false);
        anim.setBool("bTest", true);
        // Set so that the first sample replaces both; thirty frames must then catch the scale
        // below zero and above it.
        float lo = 2, hi = -2;
        for (int i = 0; i < 30; ++i) {
            h.step();
            lo = std::min(lo, bladeScale());
            hi = std::max(hi, bladeScale());
        }
        EXPECT_LT(lo, 0.f) << "the blade spins";
        EXPECT_GT(hi, 0.f);
        EXPECT_GT(body.transform().localPosition().y, ground + 50) << "still flying";
        // Put away before the next craft is placed on the same shelf.
        craft.setActive(false);
    }
}

TEST_F(CarFixture, LeafHeapLiesStillUntilPlayedThenBlowsAway) {
    Object& car = place(2);
    auto& heap = *car.find("Leaves/Leaves3")->getComponent<ParticleSystem>();
    h.step(2);
    EXPECT_EQ(heap.particleCount(), 0) << "nothing shows before the controller lays the heap";
    heap.simulate(0.05f, false, true);  // as the wash controller does
    ASSERT_GT(heap.particleCount(), 5);
    // Noted once while the heap lies still, so both spreads are measured from the same point.
    const Vec3 centre = heap.transform().position();
    // The distance from the heap's centre to its farthest particle, in world units; one leaf
    // flying off is enough to raise it.
    auto spread = [&] {
        float far = 0;
        for (const Particle& p : heap.particles())
            far = std::max(far, (heap.worldPosition(p) - centre).length());
        return far;
    };
    const float lying = spread();
    // A second passes without play(), and the spread must stay equal, so a heap that drifts even
    // slowly fails.
    h.runFor(1.0);
    EXPECT_FLOAT_EQ(spread(), lying) << "a paused heap stays put";
    EXPECT_GT(heap.particleCount(), 5);
    // Playing goes on from the heap as it was laid, as the tools would blow it away.
    heap.play();
    h.runFor(0.8);
    EXPECT_GT(spread(), lying + 1.0f) << "blown leaves fly more than a world unit";
}

TEST_F(CarFixture, FlatTyreSitsAQuarterRadiusLowUntilPumped) {
    for (int k : {0, 10}) {
        SCOPED_TRACE("car " + n(k));
        Object& car = *models[k];
        Object& holder = *car.find("Wheel1/AnimationHolder");
        auto& wheel = *car.find("Wheel1/AnimationHolder/Mask/Wheel")->getComponent<RectTransform>();
        // Half the width of the wheel piece is its radius, which makes the expected drop fit cars
        // with wheels of different sizes.
        const float r = car.find("Wheel1")->getComponent<RectTransform>()->size().x / 2;
        // The offset is within the holder, so the holder's scale is applied to compare it with the
        // radius; it points down, hence the minus. A wheel of radius 58 has to sit 14.5 low, give
        // or take 0.58.
        const float drop = -wheel.anchoredPosition().y * holder.transform().localScale().y;
        EXPECT_NEAR(drop, 0.25f * r, 0.01f * r);
        // The pump's last step puts it at (0, 0): the wheel then fills its tyre mask.
        EXPECT_EQ(wheel.size(),
                  car.find("Wheel1/AnimationHolder/Mask")->getComponent<RectTransform>()->size());
    }
}

TEST_F(CarFixture, TheHosesFullSheetCoversTheBody) {
    // The hose sets these at 100 % for the cars up to 10 and for the larger ones.
    for (int k : {0, 7, 12, 17}) {
        SCOPED_TRACE("car " + n(k));
        Object& car = place(k);
        auto& water = *car.find("MaskWater/Water")->getComponent<RectTransform>();
        // The hose counts cars from 1, so index 7 is the eighth car and takes the small sheet,
        // while index 12 is the thirteenth and takes the large one.
        const bool large = k + 1 > 10;
        water.setAnchoredPosition({0, large ? 900.f - 80 : 350.f - 80});
        // The full sheet is 80 lower and 320 taller than at the start: 600 x 500 at height 270 for
        // the small cars, 1500 x 1020 at 820 for the large ones.
        water.setSize({large ? 1500.f : 600.f, large ? 700.f + 320 : 180.f + 320});
        // The new place and size are laid out at once, since no step runs before the corners are
        // read.
        water.layoutChain();
        auto& body = *car.getComponent<RectTransform>();
        // Corner 0 is the lower left and corner 2 the upper right, so these two alone show that
        // the sheet encloses the body on all four sides.
        const Quad w = water.worldCorners(), b = body.worldCorners();
        EXPECT_LE(w[0].x, b[0].x);
        EXPECT_LE(w[0].y, b[0].y);
        EXPECT_GE(w[2].x, b[2].x);
        EXPECT_GE(w[2].y, b[2].y);
        // At the start the sheet is a band at the top, not over the whole car.
        water.setAnchoredPosition({0, large ? 900.f : 350.f});
        water.setSize({large ? 1500.f : 600.f, large ? 700.f : 180.f});
        water.layoutChain();
        // The lower edge of the starting sheet must leave at least the bottom 30 % of the body
        // dry.
        EXPECT_GT(water.worldCorners()[0].y, b[0].y + (b[2].y - b[0].y) * 0.3f);
        // Each placed car is hidden again before the next one takes the shelf.
        car.setActive(false);
    }
}
