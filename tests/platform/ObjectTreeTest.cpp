// Copying object trees, transforms through the parent chain and handles.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Holds a reference of each kind a copy has to deal with: to an object, to a component and in a
// list.
class Link : public Behaviour<Link> {
public:
    Handle<Object> target;
    Handle<Link> partner;
    std::vector<Handle<Object>> many;
    int awakes = 0;
    void awake() override { ++awakes; }
};

TEST(ObjectTree, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    Harness h;
    h.build([](Engine& e) {
        e.scene().createObject("Outside");
        auto& model = e.scene().createObject("Model");
        auto& wheel = e.scene().createObject("Wheel", &model);
        auto& a = model.addComponent<Link>();
        auto& b = wheel.addComponent<Link>();
        a.target = &wheel;
        a.partner = &b;
        // Mixes a reference inside the tree with one outside it, so each entry must be decided
        // separately.
        a.many = {&wheel, e.scene().find("Outside")};
        b.partner = &a;
        b.target = e.scene().find("Outside");
    });
    Object* model = h.find("Model");
    // Copies the whole tree and wakes it before returning: the counts below are read without a
    // step in between.
    Object& copy = h.engine().scene().instantiate(*model);
    auto* ca = copy.getComponent<Link>();
    auto* cb = copy.find("Wheel")->getComponent<Link>();
    ASSERT_TRUE(ca && cb);
    // Had the handle been copied as it is, it would still lead to the original's wheel.
    EXPECT_EQ(ca->target.get(), copy.find("Wheel"));
    EXPECT_EQ(ca->partner.get(), cb);
    EXPECT_EQ(cb->partner.get(), ca);
    EXPECT_EQ(ca->many[0].get(), copy.find("Wheel"));
    // Outside is no part of the copied tree, so copy and original share it.
    EXPECT_EQ(ca->many[1].get(), h.find("Outside"));
    EXPECT_EQ(cb->target.get(), h.find("Outside"));
    EXPECT_EQ(ca->awakes, 2);  // the copied count, plus its own awake
    // The original is untouched.
    EXPECT_EQ(model->getComponent<Link>()->target.get(), model->find("Wheel"));
}

TEST(ObjectTree, HandleToDestroyedComponentReadsNull) {
    Harness h;
    h.build([](Engine& e) { e.scene().createObject("A").addComponent<Link>(); });
    Handle<Link> link = h.find("A")->getComponent<Link>();
    // Destroys only the component; its object A stays and can still be found afterwards.
    h.engine().scene().destroy(*link);
    h.step();
    EXPECT_FALSE(link);
    EXPECT_EQ(h.find("A")->getComponent<Link>(), nullptr);
}

TEST(ObjectTree, WorldTransformFollowsParentChain) {
    Harness h;
    h.build([](Engine& e) {
        auto& car = e.scene().createObject("Car");
        car.transform().setLocalPosition({10, 0, 0});
        car.transform().setLocalEulerAngles({0, 0, 90});
        car.transform().setLocalScale({2, 2, 1});
        e.scene().createObject("Wheel", &car).transform().setLocalPosition({1, 0, 0});
    });
    Object* wheel = h.find("Car/Wheel");
    // The wheel's {1, 0} is scaled to {2, 0}, turned by 90 degrees to {0, 2} and moved by the
    // car's position to {10, 2}.
    Vec3 p = wheel->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 90, 1e-4);
    wheel->transform().setPosition({10, -4, 0});
    // The same way back: the offset {0, -4} from the car is turned to {-4, 0} and halved to {-2,
    // 0}.
    EXPECT_NEAR(wheel->transform().localPosition().x, -2, 1e-4);

    // Re-parenting keeps the world pose by default.
    wheel->setParent(nullptr);
    EXPECT_NEAR(wheel->transform().position().y, -4, 1e-4);
    // The wheel takes over the car's scale of 2 as its own, or it would shrink on leaving the car.
    EXPECT_NEAR(wheel->transform().localScale().x, 2, 1e-4);
}

TEST(ObjectTree, EulerRoundTripsThroughQuaternion) {
    struct Case {
        Vec3 euler;
    } cases[] = {{{0, 0, 30}}, {{0, 180, 0}}, {{10, 20, 30}}, {{0, 0, 270}}};
    for (auto c : cases) {
        Vec3 back = Quat::euler(c.euler).toEuler();
        Quat a = Quat::euler(c.euler), b = Quat::euler(back);
        // The same rotation can come back as other angles, and a quaternion and its negative mean
        // the same turn, so the size of the dot product is compared: 1 means equal.
        float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        EXPECT_NEAR(dot, 1, 1e-4) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

}  // namespace
