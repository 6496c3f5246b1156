/*
 * Runs the Box2D world and keeps it in step with the components registered through add and remove.
 * Registering creates no Box2D object; syncTransforms does that, handling bodies first, then
 * colliders, then mass and joints, since each stage looks up what the one before has made.
 * physicsStep syncs, steps the world, writes the moved bodies back to their transforms and only
 * then calls collision and trigger handlers. The queries sync too, so they see poses changed since
 * the last step. A body's rt_.synced pose tells a move made by code from one written here.
 */
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/ConvexPieces.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

b2Vec2 v2(Vec2 v) {
    return b2Vec2(v.x, v.y);
}
Vec2 v2(b2Vec2 v) {
    return {v.x, v.y};
}

Collider* colliderOf(const b2Fixture* f) {
    // buildFixtures stores the collider's address in the fixture's user data, and this reads it
    // back. The pointer stays valid because detach destroys the fixtures before a collider leaves
    // the world.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

float wrapPi(float a) {
    // remainder rounds to the nearest whole turn, so the result lies in -pi to pi: 3/2 pi becomes
    // -1/2 pi, the shorter way round.
    a = std::remainder(a, 2 * kPi);
    return a;
}

Affine2 worldOf(const Transform& t) {
    return Affine2::fromMat4(t.localToWorld());
}

// Shapes of a collider whose placement moved by less than this (relative)
// are left as they are: the float noise of writing a pose back must not
// rebuild them every step.
constexpr float kPlacementTolerance = 1e-5f;

bool samePlacement(const Affine2& a, const Affine2& b, Vec2 worldPosition) {
    // Rotation and scale entries may differ by 1e-4 of the largest one, so a scale of 2 allows
    // 2e-4. The 1e-6 floor keeps the tolerance above zero for a matrix scaled to nothing.
    const float lin =
        1e-4f * std::max({std::fabs(a.a), std::fabs(a.b), std::fabs(a.c), std::fabs(a.d), 1e-6f});
    // The allowed shift grows with the distance from the world origin, where floats get coarser:
    // at x = 1000 with no local offset it is about 0.01, near the origin about 0.00001.
    const float move = kPlacementTolerance *
                       (1 + std::max(std::fabs(worldPosition.x), std::fabs(worldPosition.y)) +
                        std::max(std::fabs(a.tx), std::fabs(a.ty)));
    return std::fabs(a.a - b.a) <= lin && std::fabs(a.b - b.b) <= lin &&
           std::fabs(a.c - b.c) <= lin && std::fabs(a.d - b.d) <= lin &&
           std::fabs(a.tx - b.tx) <= move && std::fabs(a.ty - b.ty) <= move;
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Box2D's own edge test can let a ray slip between two chain segments at
// their shared point; ours accepts a hair beyond each end and is two-sided.
bool rayEdge(const b2RayCastInput& in, b2Vec2 v1, b2Vec2 v2, float& fraction, b2Vec2& normal) {
    // Solves p1 + t*d = v1 + s*e with cross products: t runs along the ray, s along the edge. A
    // ray from (0,1) to (0,-1) against the edge (-1,0) to (1,0) gives denom 4 and t = s = 0.5, a
    // hit at (0,0).
    const b2Vec2 d = in.p2 - in.p1;
    const b2Vec2 e = v2 - v1;
    const float denom = b2Cross(d, e);
    // Parallel lines make denom zero, and a division by it would give no usable t or s. The bound
    // scales with both lengths, so long edges are judged like short ones.
    if (std::fabs(denom) <= 1e-12f * std::max(1.f, d.LengthSquared() * e.LengthSquared()))
        return false;
    const b2Vec2 w = v1 - in.p1;
    const float t = b2Cross(w, e) / denom;
    const float s = b2Cross(w, d) / denom;
    constexpr float kSlack = 1e-4f;
    if (t < 0 || t > in.maxFraction || s < -kSlack || s > 1 + kSlack) return false;
    b2Vec2 n(e.y, -e.x);
    n.Normalize();
    // The normal is turned to face the ray's start, which is what makes the test two-sided.
    if (b2Dot(n, d) > 0) n = -n;
    fraction = t;
    normal = n;
    return true;
}

// Edge of child i of an edge or chain fixture, in world space.
void worldEdge(const b2Fixture& f, int32 child, b2Vec2& v1, b2Vec2& v2) {
    b2EdgeShape edge;
    if (f.GetType() == b2Shape::e_chain)
        static_cast<const b2ChainShape*>(f.GetShape())->GetChildEdge(&edge, child);
    else
        edge = *static_cast<const b2EdgeShape*>(f.GetShape());
    const b2Transform& xf = f.GetBody()->GetTransform();
    v1 = b2Mul(xf, edge.m_vertex1);
    v2 = b2Mul(xf, edge.m_vertex2);
}

}  // namespace

Physics::Physics(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(settings), recorder_(std::make_unique<ContactRecorder>(*this)) {
    world_ = std::make_unique<b2World>(v2(settings_.gravity));
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    // Stands in for the world as the second body of joints that have no connected body, so it has
    // to exist before the first syncJoints.
    ground_ = world_->CreateBody(&def);
    joinEventSystem();
}

// The event system may be added after us: try again whenever colliders
// appear and at every sync until it is there.
void Physics::joinEventSystem() {
    if (hitSourceJoined_) return;
    if (auto* events = engine_.subsystem<EventSystem>()) {
        events->addWorldHitSource(*this);
        hitSourceJoined_ = true;
    }
}

void Physics::hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    // overlapPointAll syncs first and sorts by depth, so the hits are appended with the lowest z
    // in front.
    for (Collider* c : overlapPointAll(worldPoint, filter)) {
        WorldHit hit;
        hit.object = &c->object();
        hit.source = c;
        hit.point = {worldPoint.x, worldPoint.y, c->transform().position().z};
        out.push_back(hit);
    }
}

Physics::~Physics() {
    if (hitSourceJoined_)
        if (auto* events = engine_.subsystem<EventSystem>()) events->removeWorldHitSource(*this);
    // Components still registered (only when the engine goes down in an
    // unusual order) must not reach into a world that is gone.
    for (Rigidbody* rb : bodies_) {
        rb->rt_.physics = nullptr;
        rb->rt_.body = nullptr;
    }
    for (Collider* c : colliders_) {
        c->rt_.physics = nullptr;
        c->rt_.body = nullptr;
        c->rt_.rigidbody = nullptr;
        c->rt_.fixtures.clear();
    }
    for (Joint* j : joints_) {
        j->rt_.physics = nullptr;
        j->rt_.joint = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

Vec2 Physics::gravity() const {
    return v2(world_->GetGravity());
}
void Physics::setGravity(Vec2 gravity) {
    world_->SetGravity(v2(gravity));
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The masks have 32 bits, so other layer numbers are ignored here, and layersCollide answers
    // true for them.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    if (ignore) {
        // Both directions are stored, so layersCollide gives the same answer in either order:
        // ignoring 3 and 5 sets bit 5 in entry 3 and bit 3 in entry 5.
        ignoredLayers_[layerA] |= 1u << layerB;
        ignoredLayers_[layerB] |= 1u << layerA;
    } else {
        ignoredLayers_[layerA] &= ~(1u << layerB);
        ignoredLayers_[layerB] &= ~(1u << layerA);
    }
    // Contacts that exist already are filtered again at the next step.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
    return (ignoredLayers_[layerA] & (1u << layerB)) == 0;
}

int Physics::bodyCount() const {
    // Includes the ground body and the static bodies made for bare colliders, so the count is at
    // least 1 with no Rigidbody registered.
    return world_->GetBodyCount();
}

// --- registration --------------------------------------------------------------

void Physics::add(Rigidbody& rb) {
    rb.rt_.physics = this;
    bodies_.push_back(&rb);
    // A new body may sit nearer to a collider than its present owner, so the next sync looks up
    // the owners again. The Box2D body is made in that sync too.
    bindingsDirty_ = true;
}

void Physics::remove(Rigidbody& rb) {
    // Has to run while rt_ is still filled in: it needs the body to detach the colliders and to
    // save the velocity.
    destroyBody(rb);
    std::erase(bodies_, &rb);
    rb.rt_.physics = nullptr;
    bindingsDirty_ = true;
}

void Physics::add(Collider& c) {
    joinEventSystem();
    c.rt_.physics = this;
    // Serials rise with each registration. They order the two sides of a trigger pair and break
    // ties in query results, which pointer order would leave to chance; a collider that registers
    // again gets a new one.
    c.rt_.serial = nextSerial_++;
    c.rt_.dirty = true;
    colliders_.push_back(&c);
}

void Physics::remove(Collider& c) {
    // Destroys the fixtures while the collider is still known here. Otherwise they would stay in
    // the world with user data pointing at a collider that has left.
    detach(c);
    std::erase(colliders_, &c);
    c.rt_.physics = nullptr;
}

void Physics::add(Joint& j) {
    j.rt_.physics = this;
    joints_.push_back(&j);
}

void Physics::remove(Joint& j) {
    destroyJoint(j);
    std::erase(joints_, &j);
    j.rt_.physics = nullptr;
}

// --- bodies and shapes ------------------------------------------------------------

namespace {
Rigidbody::Pose poseOf(const Transform& t) {
    Affine2 w = worldOf(t);
    // Only position and angle are kept, since a Box2D body has no scale. Scale reaches the shapes
    // through the placement handed to buildFixtures.
    return {w.translation(), w.angle()};
}
}  // namespace

void Physics::createBody(Rigidbody& rb) {
    const Rigidbody::Pose pose = poseOf(rb.transform());
    b2BodyDef def;
    switch (rb.type_) {
        case BodyType::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case BodyType::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyType::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position = v2(pose.position);
    def.angle = pose.angle;
    // Starts from the velocities held by the component, which destroyBody saves there, converting
    // degrees per second to radians.
    def.linearVelocity = v2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.rt_.body = world_->CreateBody(&def);
    // Records the pose the body was made from, so the next sync does not take it for a move made
    // by code.
    rb.rt_.synced = pose;
    rb.rt_.massDirty = true;
}

void Physics::destroyBody(Rigidbody& rb) {
    b2Body* body = rb.rt_.body;
    if (!body) return;
    // DestroyBody frees the body's fixtures as well, so the colliders must let go of theirs first
    // or their rt_.fixtures would dangle. They find a new owner, or become bare, at the next sync.
    for (Collider* c : colliders_)
        if (c->rt_.rigidbody == &rb) detach(*c);
    // Keep the motion, so a body switched off and on again goes on moving.
    rb.velocity_ = v2(body->GetLinearVelocity());
    rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
    world_->DestroyBody(body);  // its joints say goodbye through the recorder
    rb.rt_.body = nullptr;
}

Rigidbody* Physics::ownerFor(const Collider& c) const {
    // Walks from the collider's own object up through its parents, so the nearest usable Rigidbody
    // wins. One whose Box2D body is not made yet is passed over, which is why syncTransforms
    // creates bodies before it attaches colliders.
    for (const Object* o = &c.object(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->rt_.physics == this && rb->rt_.body && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Physics::attach(Collider& c) {
    const Affine2 world = worldOf(c.transform());
    Rigidbody* owner = ownerFor(c);
    Affine2 frame;
    if (owner) {
        c.rt_.body = owner->rt_.body;
        c.rt_.rigidbody = owner;
        c.rt_.ownsBody = false;
        frame = Affine2::pose(v2(owner->rt_.body->GetPosition()), owner->rt_.body->GetAngle());
        // New shapes change how the mass is spread; the flag defers that work to the end of the
        // sync, so several colliders cost one update.
        owner->rt_.massDirty = true;
    } else {
        // A bare collider: a static body of its own at its object's pose.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = v2(world.translation());
        def.angle = world.angle();
        c.rt_.body = world_->CreateBody(&def);
        c.rt_.rigidbody = nullptr;
        c.rt_.ownsBody = true;
        frame = Affine2::pose(world.translation(), world.angle());
    }
    // frame.inverse() * world maps the collider's local points into body space, scale included.
    // With the body at (10,0) and the collider's object at (12,0) with scale 2, the local point
    // (1,0) is (14,0) in the world and (4,0) on the body.
    buildFixtures(c, frame.inverse() * world);
}

void Physics::detach(Collider& c) {
    // Without a body there are no fixtures to remove, so a second call does nothing.
    if (!c.rt_.body) return;
    for (b2Fixture* f : c.rt_.fixtures) c.rt_.body->DestroyFixture(f);  // ends its contacts
    c.rt_.fixtures.clear();
    if (c.rt_.ownsBody)
        world_->DestroyBody(c.rt_.body);
    else if (c.rt_.rigidbody)
        c.rt_.rigidbody->rt_.massDirty = true;
    c.rt_.body = nullptr;
    c.rt_.rigidbody = nullptr;
    c.rt_.ownsBody = false;
    // Nothing is attached now, so the shapes have to be built anew wherever the collider ends up.
    c.rt_.dirty = true;
}

void Physics::buildFixtures(Collider& c, const Affine2& placed) {
    // Box2D shapes are not edited in place: each rebuild drops the old fixtures and their
    // contacts. That is why syncTransforms avoids a rebuild while the placement is unchanged
    // within tolerance.
    for (b2Fixture* f : c.rt_.fixtures) c.rt_.body->DestroyFixture(f);
    c.rt_.fixtures.clear();
    c.rt_.placed = placed;
    c.rt_.dirty = false;
    if (c.rt_.rigidbody) c.rt_.rigidbody->rt_.massDirty = true;

    std::vector<ColliderShape> shapes;
    c.describeShapes(shapes);

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.density = 0;  // the Rigidbody sets the mass itself
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so the callers can pass one that lives on the stack.
        def.shape = &shape;
        c.rt_.fixtures.push_back(c.rt_.body->CreateFixture(&def));
    };
    bool degenerate = false;
    const bool mirrored = placed.determinant() < 0;

    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                // A Box2D circle cannot become an ellipse, so under uneven scale a single factor
                // is applied to the radius.
                const float r = std::fabs(s.radius) * placed.maxAxisScale();
                // Written as !(r > 0) so that NaN is turned away together with zero. The break
                // leaves the switch, and the remaining shapes are still built.
                if (!(r > 0) || !std::isfinite(r)) {
                    degenerate = true;
                    break;
                }
                b2CircleShape circle;
                circle.m_radius = r;
                circle.m_p = v2(placed.apply(s.center));
                add(circle);
                break;
            }
            case ColliderShape::Kind::Polygon: {
                std::vector<Vec2> pts;
                for (Vec2 p : s.points) pts.push_back(placed.apply(p));
                // Splitting happens after the points are placed, so the pieces are convex in body
                // space, where Box2D uses them.
                auto pieces = convexPieces(pts);
                if (pieces.empty()) degenerate = true;
                for (const auto& piece : pieces) {
                    // Box2D welds points closer than half its slop and needs a
                    // real area; skip slivers rather than let it assert.
                    bool ok = piece.size() >= 3;
                    float area2 = 0;
                    for (size_t i = 0; i < piece.size() && ok; ++i) {
                        Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
                        if ((b - a).length() < b2_linearSlop) ok = false;
                        // Summing cross products gives twice the signed area: (0,0), (1,0), (0,1)
                        // gives 1, an area of 0.5. A clockwise piece comes out negative and fails
                        // the check below, so the pieces must run counterclockwise.
                        area2 += a.x * b.y - a.y * b.x;
                    }
                    if (!ok || area2 * 0.5f < 1e-6f) {
                        degenerate = true;
                        continue;
                    }
                    // The array is filled without a bound of its own, so convexPieces must keep
                    // its pieces within b2_maxPolygonVertices.
                    b2Vec2 verts[b2_maxPolygonVertices];
                    for (size_t i = 0; i < piece.size(); ++i) verts[i] = v2(piece[i]);
                    b2PolygonShape poly;
                    poly.Set(verts, int32(piece.size()));
                    add(poly);
                }
                break;
            }
            case ColliderShape::Kind::Chain: {
                std::vector<Vec2> local = s.points;
                // Box2D's chains collide on the right of their direction; a
                // path running right to left has its upper side there.
                if (s.oneSided && local.size() >= 2 && local.back().x > local.front().x)
                    std::reverse(local.begin(), local.end());
                // CreateChain asserts that neighbouring points lie more than b2_linearSlop apart.
                // Each point is compared with the last one kept, and the factor 1.1 on the squared
                // distance leaves a margin of about 5 percent. A dense path is thinned out rather
                // than refused.
                std::vector<b2Vec2> pts;
                for (Vec2 p : local) {
                    b2Vec2 q = v2(placed.apply(p));
                    if (pts.empty() ||
                        (q - pts.back()).LengthSquared() > 1.1f * b2_linearSlop * b2_linearSlop)
                        pts.push_back(q);
                }
                // Mirroring swaps left and right of the path, and with them the colliding side.
                // The path (1,0) to (0,0) collides upwards; flipped in x it runs (-1,0) to (0,0)
                // and would collide downwards until it is reversed.
                if (mirrored) std::reverse(pts.begin(), pts.end());
                if (pts.size() < 2) {
                    degenerate = true;
                    break;
                }
                auto addChain = [&](const std::vector<b2Vec2>& path) {
                    // Ghost points beyond the ends continue the end segments,
                    // so nothing catches on the ends of an open line.
                    const size_t n = path.size();
                    // For the path (0,0), (1,0) the ghost points are (-1,0) and (2,0). Both
                    // formulas read a neighbour, which is why fewer than two points were turned
                    // away above.
                    b2Vec2 before = path[0] + (path[0] - path[1]);
                    b2Vec2 after = path[n - 1] + (path[n - 1] - path[n - 2]);
                    b2ChainShape chain;
                    chain.CreateChain(path.data(), int32(n), before, after);
                    add(chain);
                };
                addChain(pts);
                if (!s.oneSided) {
                    // The reversed copy collides on the other side.
                    std::reverse(pts.begin(), pts.end());
                    addChain(pts);
                }
                break;
            }
        }
    }
    // Warns once per collider, since a moving or rescaled one may be rebuilt many times.
    if (degenerate && !c.rt_.warnedDegenerate) {
        c.rt_.warnedDegenerate = true;
        engine_.log().warning(c.className() + " on '" + c.object().path() +
                              "' has a shape too small or flat for physics; that part is left out");
    }
}

void Physics::syncTransforms() {
    joinEventSystem();
    // Bodies first, so colliders and joints find them.
    for (Rigidbody* rb : bodies_) {
        if (!rb->rt_.body) {
            createBody(*rb);
            continue;
        }
        const Rigidbody::Pose now = poseOf(rb->transform());
        // Unchanged since the last sync or write-back, so Box2D's pose stands. Setting it anyway
        // would disturb a body that is asleep or in mid-motion.
        if (now == rb->rt_.synced) continue;
        // Moved by code: put the body there. Keep Box2D's angle unwrapped so
        // hinge limits do not see a jump of whole turns.
        b2Body* b = rb->rt_.body;
        // Adds only the shortest turn to Box2D's own angle: with the body at 370 degrees and the
        // object reading 20, the difference of -350 wraps to 10 and the body goes to 380.
        const float angle = b->GetAngle() + wrapPi(now.angle - b->GetAngle());
        b->SetTransform(v2(now.position), angle);
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
        rb->rt_.synced = now;
    }

    if (bindingsDirty_) {
        bindingsDirty_ = false;
        // A body was added or removed, so the owner of any attached collider may have changed.
        // Those whose owner differs are detached here and attached again in the loop below. The
        // full lookup climbs the hierarchy, so it runs only when the flag is set.
        for (Collider* c : colliders_)
            if (c->rt_.body && ownerFor(*c) != c->rt_.rigidbody) detach(*c);
    } else {
        // A collider moved out from under its body's object belongs elsewhere now.
        for (Collider* c : colliders_) {
            const Rigidbody* rb = c->rt_.rigidbody;
            if (rb && &c->object() != &rb->object() && !c->object().isChildOf(rb->object()))
                detach(*c);
        }
    }

    for (Collider* c : colliders_) {
        if (!c->rt_.body) {
            attach(*c);
            continue;
        }
        const Affine2 world = worldOf(c->transform());
        Affine2 frame;
        if (c->rt_.ownsBody) {
            b2Body* b = c->rt_.body;
            const b2Vec2 p = v2(world.translation());
            const float angle = world.angle();
            // A bare collider's static body follows its object, so moving or turning the object
            // leaves the placement as it was and the fixtures are kept. Unchanged poses are
            // skipped, as SetTransform updates the broad phase.
            if (p != b->GetPosition() || angle != b->GetAngle()) b->SetTransform(p, angle);
            frame = Affine2::pose(world.translation(), angle);
        } else {
            b2Body* b = c->rt_.body;
            // Measured against the body, so a collider that rides along with its Rigidbody keeps
            // its placement, while one moved or scaled within it gets new fixtures.
            frame = Affine2::pose(v2(b->GetPosition()), b->GetAngle());
        }
        const Affine2 placed = frame.inverse() * world;
        if (c->rt_.dirty || !samePlacement(placed, c->rt_.placed, world.translation()))
            buildFixtures(*c, placed);
    }

    for (Rigidbody* rb : bodies_) {
        // Runs after the collider loop because attach, detach and buildFixtures set massDirty.
        // Pending work comes after the mass, so it acts on a body whose mass is up to date.
        if (rb->rt_.massDirty) rb->applyMass();
        if (!rb->pending_.empty()) rb->applyPending();
    }

    syncJoints();
}

// --- joints -----------------------------------------------------------------------

void Physics::syncJoints() {
    for (Joint* j : joints_) {
        Rigidbody* own = j->attachedRigidbody();
        // Null while the Rigidbody is missing or disabled. An existing joint then no longer
        // matches its stored body and is destroyed below.
        b2Body* ownBody = own && own->rt_.physics == this ? own->rt_.body : nullptr;
        Rigidbody* other = j->connected_.get();
        b2Body* otherBody = ground_;
        // A connected body that is set but not usable gives null rather than the ground, so the
        // joint waits for it instead of pinning our body to the world.
        if (other)
            otherBody = other->rt_.physics == this && other->isActiveAndEnabled() ? other->rt_.body
                                                                                  : nullptr;
        // Comparing the stored bodies catches a Rigidbody that was replaced or remade without a
        // joint setter being called.
        if (j->rt_.joint &&
            (j->rt_.dirty || j->rt_.ownBody != ownBody || j->rt_.otherBody != otherBody))
            destroyJoint(*j);
        if (j->rt_.joint) continue;
        if (!ownBody) {
            if (!j->rt_.warnedNoBody) {
                j->rt_.warnedNoBody = true;
                engine_.log().warning(j->className() + " on '" + j->object().path() +
                                      "' waits for an enabled Rigidbody on the same object");
            }
            continue;
        }
        // Box2D joints need two different bodies, so a joint connected to its own body is not
        // created.
        if (otherBody && otherBody != ownBody) createJoint(*j, *own);
    }
}

void Physics::createJoint(Joint& j, Rigidbody& own) {
    Rigidbody* other = j.connected_.get();
    b2Body* ownBody = own.rt_.body;
    b2Body* otherBody = other ? other->rt_.body : ground_;
    const Vec3 anchorWorld3 = j.transform().transformPoint(j.anchor_);
    const Vec2 anchorWorld{anchorWorld3.x, anchorWorld3.y};
    Vec2 connectedWorld;
    // Auto-configuration applies to the first creation and after a setter asked for it. Later
    // remakes, such as after the body was switched off and on, reuse the stored connectedAnchor
    // and pull the bodies back to it.
    if (j.autoConnectedAnchor_ && j.autoPending_) {
        connectedWorld = anchorWorld;
        if (other) {
            Vec3 local = other->transform().inverseTransformPoint(anchorWorld);
            j.connectedAnchor_ = {local.x, local.y};
        } else {
            j.connectedAnchor_ = anchorWorld;
        }
    } else if (other) {
        Vec3 w = other->transform().transformPoint(j.connectedAnchor_);
        connectedWorld = {w.x, w.y};
    } else {
        connectedWorld = j.connectedAnchor_;
    }
    Joint::Frame frame;
    frame.own = ownBody;
    frame.other = otherBody;
    // Anchors go through world space because a Box2D body knows no scale: on an object at the
    // origin with scale 2, the anchor (1,0) is (2,0) in the body's frame.
    frame.ownAnchor = v2(ownBody->GetLocalPoint(v2(anchorWorld)));
    frame.otherAnchor = v2(otherBody->GetLocalPoint(v2(connectedWorld)));
    b2Joint* joint = j.create(*world_, frame);
    // Cleared only after create, because DistanceJoint::create reads autoPending to decide whether
    // to measure its length.
    j.autoPending_ = false;
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.rt_.joint = joint;
    j.rt_.ownBody = ownBody;
    j.rt_.otherBody = otherBody;
    j.rt_.dirty = false;
    // Comes last, so that box2dJoint() already returns the new joint inside the hook.
    j.created();
}

void Physics::destroyJoint(Joint& j) {
    // DestroyBody also frees the joints on that body, so rt_.joint must have been cleared by then,
    // or this would destroy the joint twice.
    if (j.rt_.joint) world_->DestroyJoint(j.rt_.joint);
    j.rt_.joint = nullptr;
    j.rt_.ownBody = nullptr;
    j.rt_.otherBody = nullptr;
}

// --- the step ---------------------------------------------------------------------

void Physics::physicsStep(float dt) {
    // The order matters. Moves made by code must reach Box2D before the step, and transforms must
    // be written before handlers run, so that handlers read the new poses.
    syncTransforms();
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    writeBack();
    // Taken before the first handler runs, so collision handlers that move or disable objects do
    // not change which triggers count as overlapping in this step.
    std::vector<TriggerPair> overlapping = findTriggerPairs();
    deliverCollisions();
    deliverTriggers(std::move(overlapping));
}

void Physics::writeBack() {
    struct Body {
        Rigidbody* rb;
        int depth;
    };
    std::vector<Body> movable;
    for (Rigidbody* rb : bodies_) {
        b2Body* b = rb->rt_.body;
        // Static and disabled bodies are not moved by the step, so their transforms stay in
        // charge.
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        movable.push_back({rb, depthOf(rb->object())});
    }
    // Parents first: a child's world pose is written after its parent moved.
    std::stable_sort(movable.begin(), movable.end(),
                     [](const Body& a, const Body& b) { return a.depth < b.depth; });
    std::vector<Rigidbody*> written;
    for (const Body& m : movable) {
        b2Body* b = m.rb->rt_.body;
        Transform& t = m.rb->transform();
        // A sleeping body is written only when a parent's write moved it.
        if (!b->IsAwake() && poseOf(t) == m.rb->rt_.synced) continue;
        // Physics works in x and y only; the object's world z is carried over so its drawing depth
        // survives.
        const Vec3 was = t.position();
        const b2Vec2 p = b->GetPosition();
        t.setPosition({p.x, p.y, was.z});
        // Turn the local angle by the change, so many turns add up and a
        // rotated parent is respected; a mirrored parent turns the other way.
        const float current = worldOf(t).angle();
        float sign = 1;
        if (const Transform* parent = t.parent(); parent && worldOf(*parent).determinant() < 0)
            sign = -1;
        Vec3 e = t.localEulerAngles();
        // Adds the change instead of setting the angle: if the body goes from 350 to 370 degrees
        // while the matrix reads -10, the difference of 380 wraps to 20 and the local angle grows
        // from 350 to 370 instead of falling back to 10.
        e.z += sign * wrapPi(b->GetAngle() - current) * kRad2Deg;
        t.setLocalEulerAngles(e);
        written.push_back(m.rb);
    }
    // Read the poses back only now, since a parent's move moved its children.
    for (Rigidbody* rb : written) rb->rt_.synced = poseOf(rb->transform());
}

// --- contacts ---------------------------------------------------------------------

namespace {

template <class Call>
void deliverTo(Collider& own, const Call& call) {
    // Collects handles before calling anyone, because a handler may destroy components or change
    // the lists being walked. Each handle is checked again just before its call.
    std::vector<Handle<Component>> targets;
    for (Component* c : own.object().getComponents<Component>()) targets.emplace_back(c);
    // The Rigidbody's object is told as well, unless it is the collider's own object, whose
    // components would then be called twice.
    if (Rigidbody* rb = own.attachedRigidbody(); rb && &rb->object() != &own.object())
        for (Component* c : rb->object().getComponents<Component>()) targets.emplace_back(c);
    for (auto& h : targets)
        if (h && h->isActiveAndEnabled()) call(*h);
}

Vec2 velocityOf(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

}  // namespace

void Physics::deliverCollisions() {
    // Decide every enter and exit before telling anyone: a handler that
    // switches a collider off starts the next batch, not this one.
    struct Told {
        CollisionChange change;
        bool enter;
    };
    std::vector<Told> told;
    for (CollisionChange& ch : recorder_->take()) {
        // Compares the state before the batch with the state now, so a pair that touched and
        // parted within one batch reports neither enter nor exit, and one that parted and touched
        // again stays silent too.
        const bool now = recorder_->touching(ch.key);
        if (!ch.wasTouching && now && ch.began)
            told.push_back({std::move(ch), true});
        else if (ch.wasTouching && !now)
            told.push_back({std::move(ch), false});
    }
    for (Told& t : told) {
        CollisionChange& ch = t.change;
        const bool enter = t.enter;
        if (!ch.first || !ch.second) continue;  // one side is gone: nobody to name
        Vec2 rel = ch.relativeVelocity;
        // On exit the velocity is worked out from the bodies as they are now: second minus first,
        // the other's motion as seen from the first side. The second side gets the negated value.
        if (!enter) rel = velocityOf(*ch.second) - velocityOf(*ch.first);
        for (int side = 0; side < 2; ++side) {
            Collider* own = side == 0 ? ch.first.get() : ch.second.get();
            Collider* other = side == 0 ? ch.second.get() : ch.first.get();
            // Handlers of the first side may have destroyed either collider, so both handles are
            // read anew for the second side.
            if (!own || !other) break;
            Collision collision;
            collision.collider = other;
            collision.ownCollider = own;
            collision.relativeVelocity = side == 0 ? rel : -rel;
            if (enter)
                for (const ContactPoint& p : ch.points)
                    collision.contacts.push_back(
                        {p.point, side == 0 ? -p.normal : p.normal, p.separation});
            Handle<Collider> ownHandle(own), otherHandle(other);
            deliverTo(*own, [&](Component& c) {
                // Tested before each call, as the collision holds plain pointers that an earlier
                // handler may have left dangling.
                if (!ownHandle || !otherHandle) return;
                if (enter)
                    c.onCollisionEnter(collision);
                else
                    c.onCollisionExit(collision);
            });
        }
    }
}

std::vector<Physics::TriggerPair> Physics::findTriggerPairs() {
    // A pair needs a moving side, so the search starts from colliders on
    // moving bodies only: many still triggers (coins along a track) cost
    // nothing until something comes near them.
    struct Finder {
        const Physics* self;
        const b2BroadPhase* broadPhase;
        b2Fixture* from;
        int32 child;
        bool stillTriggersOnly;  // searching from a solid collider
        std::vector<TriggerPair>* out;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* other = proxy->fixture;
            b2Body* bodyA = from->GetBody();
            b2Body* bodyB = other->GetBody();
            // Returning true tells the broad phase to go on; a candidate is dropped without ending
            // the search.
            if (bodyA == bodyB) return true;
            // A trigger on a moving body searches for itself and finds the solids it overlaps. A
            // solid therefore needs to look only for triggers on static bodies, which do not
            // search.
            if (stillTriggersOnly && (!other->IsSensor() || bodyB->GetType() != b2_staticBody))
                return true;
            Collider* a = colliderOf(from);
            Collider* b = colliderOf(other);
            if (!a || !b || a == b) return true;
            if (!self->layersCollide(a->object().layer, b->object().layer)) return true;
            // The broad phase compares enlarged boxes, so the real shapes have to be tested before
            // the pair counts.
            if (!b2TestOverlap(from->GetShape(), child, other->GetShape(), proxy->childIndex,
                               bodyA->GetTransform(), bodyB->GetTransform()))
                return true;
            // The lower serial goes first, so a pair found from both sides, say serials 4 and 7,
            // is recorded the same way and can be merged.
            const bool aFirst = a->rt_.serial < b->rt_.serial;
            out->push_back({colliderPairKey(a->rt_.serial, b->rt_.serial),
                            Handle<Collider>(aFirst ? a : b), Handle<Collider>(aFirst ? b : a)});
            return true;
        }
    };
    bool stillTriggers = false;
    for (const Collider* c : colliders_)
        if (c->isTrigger_ && c->rt_.body && c->rt_.body->GetType() == b2_staticBody)
            stillTriggers = true;
    std::vector<TriggerPair> found;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    for (Collider* c : colliders_) {
        b2Body* body = c->rt_.body;
        // A disabled body has no broad-phase proxies, so GetAABB would have no box to return for
        // its fixtures.
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        // Solid colliders have nothing to find when no trigger sits on a static body, so their
        // searches are skipped altogether.
        if (!c->isTrigger_ && !stillTriggers) continue;
        for (b2Fixture* f : c->rt_.fixtures) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                Finder finder{this, &bp, f, i, !c->isTrigger_, &found};
                bp.Query(&finder, f->GetAABB(i));
            }
        }
    }
    // One pair turns up several times when both sides search or a collider has several fixtures or
    // chain segments. Sorting puts the copies side by side for unique, and deliverTriggers needs
    // the key order for its binary search.
    std::stable_sort(found.begin(), found.end(),
                     [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    found.erase(
        std::unique(found.begin(), found.end(),
                    [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        found.end());
    return found;
}

void Physics::deliverTriggers(std::vector<TriggerPair> now) {
    // The new list is stored before any handler runs, and the loops below work on local copies, so
    // handlers cannot disturb the comparison.
    std::vector<TriggerPair> before = std::exchange(triggerPairs_, now);
    enum class Kind { Enter, Stay, Exit };
    auto tell = [](const TriggerPair& p, Kind kind) {
        for (int side = 0; side < 2; ++side) {
            Collider* own = side == 0 ? p.first.get() : p.second.get();
            Collider* other = side == 0 ? p.second.get() : p.first.get();
            // A destroyed collider cannot be passed on, so its partner gets no exit call for it.
            if (!own || !other) return;
            Handle<Collider> otherHandle(other);
            deliverTo(*own, [&](Component& c) {
                if (!otherHandle) return;
                switch (kind) {
                    case Kind::Enter:
                        c.onTriggerEnter(*otherHandle);
                        break;
                    case Kind::Stay:
                        c.onTriggerStay(*otherHandle);
                        break;
                    case Kind::Exit:
                        c.onTriggerExit(*otherHandle);
                        break;
                }
            });
        }
    };
    auto contains = [](const std::vector<TriggerPair>& list, uint64_t key) {
        auto it = std::lower_bound(list.begin(), list.end(), key,
                                   [](const TriggerPair& p, uint64_t k) { return p.key < k; });
        return it != list.end() && it->key == key;
    };
    // Exits are told before enters. With pairs A and B before and B and C now, the calls are exit
    // A, stay B, enter C, stay C: a new pair gets its first stay in the same step as its enter.
    for (const TriggerPair& p : before)
        if (!contains(now, p.key)) tell(p, Kind::Exit);
    for (const TriggerPair& p : now) {
        if (!contains(before, p.key)) tell(p, Kind::Enter);
        tell(p, Kind::Stay);
    }
}

// --- queries ----------------------------------------------------------------------

bool Physics::queryAccepts(const b2Fixture& f, const QueryFilter& filter) const {
    const Collider* c = colliderOf(&f);
    if (!c) return false;
    if (!filter.hitTriggers && c->isTrigger_) return false;
    const int layer = c->object().layer;
    // A layer outside 0 to 31 has no bit in the mask, so such colliders pass every layer mask.
    if (layer >= 0 && layer < 32 && (filter.layerMask & (1u << layer)) == 0) return false;
    return true;
}

void Physics::sortByDepth(std::vector<Collider*>& found) const {
    std::vector<std::pair<float, Collider*>> keyed;
    keyed.reserve(found.size());
    // Depths are read once up front, so the sort compares stored numbers. Lower z comes first, and
    // at equal depth the collider registered earlier wins, which keeps the result the same from
    // call to call.
    for (Collider* c : found) keyed.emplace_back(c->transform().position().z, c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->rt_.serial < b.second->rt_.serial;
    });
    for (size_t i = 0; i < found.size(); ++i) found[i] = keyed[i].second;
}

namespace {

struct RayCaster {
    const b2BroadPhase* broadPhase;
    const Physics* physics;
    std::function<bool(const b2Fixture&)> accepts;
    bool all;
    std::vector<RaycastHit> hits;  // all: every hit; otherwise the nearest only

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        const b2Fixture& f = *proxy->fixture;
        // Handing back the current maxFraction leaves the ray at its present length, so a rejected
        // fixture neither shortens nor stops the search.
        if (!accepts(f)) return input.maxFraction;
        float fraction = 0;
        b2Vec2 normal;
        if (f.GetType() == b2Shape::e_chain || f.GetType() == b2Shape::e_edge) {
            b2Vec2 a, b;
            worldEdge(f, proxy->childIndex, a, b);
            if (!rayEdge(input, a, b, fraction, normal)) return input.maxFraction;
        } else {
            b2RayCastOutput out;
            if (!f.RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            fraction = out.fraction;
            normal = out.normal;
        }
        const b2Vec2 point = input.p1 + fraction * (input.p2 - input.p1);
        // The distance stays 0 here because only the fraction is known; raycastAll fills it in
        // from the ray's length.
        RaycastHit hit{colliderOf(&f), {point.x, point.y}, {normal.x, normal.y}, 0, fraction};
        if (all) {
            hits.push_back(hit);
            return input.maxFraction;
        }
        if (hits.empty())
            hits.push_back(hit);
        else
            hits[0] = hit;
        return fraction;  // look only for nearer ones
    }
};

}  // namespace

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance,
                            const QueryFilter& filter) {
    auto hits = raycastAll(origin, direction, distance, filter);
    // raycastAll sorts by fraction, so the front is the nearest hit. A miss returns a default
    // RaycastHit.
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                            const QueryFilter& filter) {
    syncTransforms();
    // Capping the length keeps the end point finite when an infinite distance is passed.
    const float length = std::min(distance, kUnlimited);
    // Without a direction or a positive length there is no ray to cast, so the colliders at the
    // origin are returned with distance 0. Writing !(length > 0) sends a NaN distance this way
    // too.
    if (direction.sqrLength() == 0 || !(length > 0)) {
        std::vector<RaycastHit> hits;
        for (Collider* c : overlapPointAll(origin, filter)) hits.push_back({c, origin, {}, 0, 0});
        return hits;
    }
    const Vec2 dir = direction.normalized();
    b2RayCastInput input;
    input.p1 = v2(origin);
    input.p2 = v2(origin + dir * length);
    input.maxFraction = 1;
    RayCaster caster{&world_->GetContactManager().m_broadPhase,
                     this,
                     [&](const b2Fixture& f) { return queryAccepts(f, filter); },
                     true,
                     {}};
    caster.broadPhase->RayCast(&caster, input);
    auto& hits = caster.hits;
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->rt_.serial < b.collider->rt_.serial;
    });
    // One hit per collider: its nearest (a ray through a chain's joint meets two segments).
    std::unordered_set<const Collider*> seen;
    std::vector<RaycastHit> out;
    for (RaycastHit& h : hits) {
        // The hits are sorted by now, so the first one seen for a collider is its nearest. This
        // also merges the two opposite chains of a two-sided edge.
        if (!seen.insert(h.collider).second) continue;
        // The direction has unit length, so the fraction scales straight to a distance: 0.25 of a
        // 20 unit ray is 5.
        h.distance = h.fraction * length;
        out.push_back(h);
    }
    return out;
}

Collider* Physics::overlapPoint(Vec2 point, const QueryFilter& filter) {
    auto found = overlapPointAll(point, filter);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, const QueryFilter& filter) {
    syncTransforms();
    struct Finder {
        const b2BroadPhase* bp;
        const Physics* self;
        const QueryFilter* filter;
        b2Vec2 p;
        std::vector<Collider*> found;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            const b2Fixture& f = *proxy->fixture;
            // The box query gives only candidates; TestPoint decides. It is false for chain
            // shapes, so edge colliders are not found by a point.
            if (self->queryAccepts(f, *filter) && f.TestPoint(p)) found.push_back(colliderOf(&f));
            return true;
        }
    };
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    Finder finder{&bp, this, &filter, v2(point), {}};
    b2AABB box;
    box.lowerBound = finder.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = finder.p + b2Vec2(1e-4f, 1e-4f);
    bp.Query(&finder, box);
    // A polygon split into pieces can be found more than once. Sorting by address only brings the
    // copies together for unique; sortByDepth then sets the order that callers see.
    std::sort(finder.found.begin(), finder.found.end());
    finder.found.erase(std::unique(finder.found.begin(), finder.found.end()), finder.found.end());
    sortByDepth(finder.found);
    return finder.found;
}

std::vector<Collider*> Physics::overlapCircle(Vec2 center, float radius,
                                              const QueryFilter& filter) {
    syncTransforms();
    b2CircleShape circle;
    // A negative radius is treated as zero, which leaves a test around a single point.
    circle.m_radius = std::max(radius, 0.f);
    circle.m_p.SetZero();
    b2Transform at;
    at.Set(v2(center), 0);
    struct Finder {
        const b2BroadPhase* bp;
        const Physics* self;
        const QueryFilter* filter;
        const b2CircleShape* circle;
        const b2Transform* at;
        std::vector<Collider*> found;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            const b2Fixture& f = *proxy->fixture;
            // The overlap test measures the distance between shapes, so unlike the point query it
            // finds edge colliders as well. The circle sits at its local origin, and the transform
            // carries the centre.
            if (self->queryAccepts(f, *filter) &&
                b2TestOverlap(circle, 0, f.GetShape(), proxy->childIndex, *at,
                              f.GetBody()->GetTransform()))
                found.push_back(colliderOf(&f));
            return true;
        }
    };
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    Finder finder{&bp, this, &filter, &circle, &at, {}};
    b2AABB box;
    box.lowerBound = v2(center) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = v2(center) + b2Vec2(circle.m_radius, circle.m_radius);
    bp.Query(&finder, box);
    std::sort(finder.found.begin(), finder.found.end());
    finder.found.erase(std::unique(finder.found.begin(), finder.found.end()), finder.found.end());
    sortByDepth(finder.found);
    return finder.found;
}

}  // namespace engine
