/*
 * Collects Box2D's contact callbacks into one record per collider pair, for delivery once the
 * world is unlocked. Each record keeps whether the pair touched before the batch, and the running
 * contact count tells whether it touches now; comparing the two gives the net change. The count
 * lives on between batches, while the records are handed out and cleared by take().
 */
#include "platform/physics/ContactRecorder.h"

#include <algorithm>
#include <utility>

#include "platform/Object.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"

namespace engine {
namespace {

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

// Finds or creates the pair's record for this batch. It must run before the caller alters
// touchCount_, because wasTouching is read from that count. The reference points into changes_ and
// lasts only until another record is added.
CollisionChange& ContactRecorder::change(uint64_t key, Collider& first, Collider& second) {
    if (auto it = changeIndex_.find(key); it != changeIndex_.end()) return changes_[it->second];
    CollisionChange c;
    c.key = key;
    c.first = Handle<Collider>(first);
    c.second = Handle<Collider>(second);
    c.wasTouching = touching(key);
    changeIndex_[key] = changes_.size();
    changes_.push_back(std::move(c));
    return changes_.back();
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return;
    const bool aFirst = a->rt_.serial < b->rt_.serial;
    const uint64_t key = colliderPairKey(a->rt_.serial, b->rt_.serial);
    CollisionChange& c = aFirst ? change(key, *a, *b) : change(key, *b, *a);
    // Every Box2D contact counts, but only the first begin in a batch fills in velocity and
    // points. Two chain segments under one box make the count 2.
    ++touchCount_[key];
    if (c.began) return;
    c.began = true;
    // Called before the step's solver runs, so these are the velocities the
    // bodies met with.
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    // Box2D's A and B follow no enabling order, so velocity and normal are both turned to run from
    // first to second.
    b2Vec2 rel = aFirst ? vb - va : va - vb;
    c.relativeVelocity = {rel.x, rel.y};
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Vec2 n = aFirst ? wm.normal : -wm.normal;  // Box2D's normal points from A to B
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i)
        c.points.push_back({{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i]});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    const uint64_t key = colliderPairKey(a->rt_.serial, b->rt_.serial);
    if (a->rt_.serial < b->rt_.serial)
        change(key, *a, *b);
    else
        change(key, *b, *a);
    auto it = touchCount_.find(key);
    // With a count of 2, one ending leaves the pair touching; the second erases the entry, and
    // touching() turns false.
    if (it != touchCount_.end() && --it->second <= 0) touchCount_.erase(it);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Triggers are found by the subsystem's own overlap pass.
    if (fa->IsSensor() || fb->IsSensor()) return false;
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return true;
    return physics_.layersCollide(a->object().layer, b->object().layer);
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    auto* owner = reinterpret_cast<Joint*>(joint->GetUserData().pointer);
    // Box2D calls this when destroying a body takes its joints along. The pointers are cleared so
    // the owner doesn't keep dangling ones, unless it already holds a different joint.
    if (!owner || owner->rt_.joint != joint) return;
    owner->rt_.joint = nullptr;
    owner->rt_.ownBody = nullptr;
    owner->rt_.otherBody = nullptr;
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
    // Fixtures destroyed with their body leave the collider's list here, so its queries don't
    // reach freed memory.
    if (Collider* c = colliderOf(fixture)) std::erase(c->rt_.fixtures, fixture);
}

std::vector<CollisionChange> ContactRecorder::take() {
    // The index holds positions in changes_, so both must be emptied together.
    changeIndex_.clear();
    return std::exchange(changes_, {});
}

}  // namespace engine
