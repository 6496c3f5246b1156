// The wash holds in memory the art of the car it washes, not of every car,
// decodes only the pictures on show, and lets its art go when the wash goes.
#include "StagingFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

using namespace engine;

class CarArt : public StagingFixture {};

TEST_F(CarArt, TheWashBuildsTheWashedCarAloneAndLetsItsArtGoWithTheScene) {
    load(2, 1, true);  // car 1
    Renderer* r = h().engine().subsystem<Renderer>();
    ASSERT_TRUE(r && r->ok()) << "no headless video here";
    Object* models = find("VehicleCanvas/CarModels");
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->children().size(), 1u);
    EXPECT_EQ(models->children().front()->name(), "CarModel1");
    EXPECT_TRUE(r->holdsTexture("art/cars/car1/body"));
    EXPECT_FALSE(r->holdsTexture("art/cars/car3/body")) << "another car's art";

    ASSERT_TRUE(h().load("MainScene"));
    h().step();
    EXPECT_FALSE(r->holdsTexture("art/cars/car1/body")) << "no screen shows the car any more";
    EXPECT_FALSE(r->holdsTexture("art/wash/bay1_bg"));
}

// The drive-out's scenery and the door wait in the scene undecoded until
// they come on; the bays go as soon as the car has left them.
TEST_F(CarArt, OnlyWhatIsOnShowIsDecodedAndTheBaysGoOnceTheCarIsOut) {
    load(2, 1, true);
    Renderer* r = h().engine().subsystem<Renderer>();
    ASSERT_TRUE(r && r->ok()) << "no headless video here";
    auto decoded = [&](const char* art) {
        return r->holdsTexture(art) && r->texture(art)->wanted();
    };
    EXPECT_TRUE(decoded("art/wash/bay1_bg"));
    EXPECT_TRUE(decoded("art/cars/car1/body"));
    for (const char* later :
         {"art/drive/sky", "art/drive/sky_evening", "art/drive/hills_far", "art/wash/door"}) {
        EXPECT_TRUE(r->holdsTexture(later)) << later;
        EXPECT_FALSE(decoded(later)) << later << " is not on show yet";
    }

    finishWash();
    h().runFor(5.3f);  // out of the bay, on the road
    ASSERT_TRUE(mv->bSpeedUpTime);
    // The day's sky or the evening's, whichever the drive shows.
    auto* sky = h().component<Image>("TestDriveBG/BG1");
    ASSERT_TRUE(sky && sky->sprite && sky->sprite->texture);
    EXPECT_TRUE(sky->sprite->texture->wanted());
    EXPECT_TRUE(decoded("art/drive/hills_far"));
    for (const char* bay : {"art/wash/bay1_bg", "art/wash/bay1_fg", "art/wash/bay2_bg"})
        EXPECT_FALSE(r->holdsTexture(bay)) << bay << " went with the bays";
}
