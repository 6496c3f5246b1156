// The wash holds in memory the art of the car it washes, not of every car,
// and lets it go when the wash goes.
#include "StagingFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"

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
