/*
 * Keeps the object tree and works out world transforms from it. A parent owns its children and the
 * host owns the roots, so a move first takes the owning pointer from one side and then hands it to
 * the other. Each object caches whether it is active in the hierarchy; refreshActive carries
 * changes down the tree and reports them to the host for each live component. Transforms store
 * local values only, and world values are computed on request by walking up the parents.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"

namespace engine {

Object::Object(ObjectHost& host, std::string name)
    : host_(&host), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the cached flag doesn't change, since everything below depends on it: an object
// switched off itself stays off when its parent goes on, and its subtree needs no visit.
void Object::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Set before the host is told, so code run from the callbacks already sees the new state.
    activeInHierarchy_ = now;
    // Parents' components hear about it before their children's.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Looping by index stays valid if a callback appends a component and the vector
        // reallocates; iterators would not.
        Component& c = *components_[i];
        if (c.isDestroyed()) continue;
        if (now) {
            host_->componentActivated(c);
        } else {
            host_->componentDeactivated(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // isChildOf counts the object itself, so this also rejects making an object its own parent.
    assert(!newParent || !newParent->isChildOf(*this));
    // World values and persistence depend on the old parent chain, so they are read before the
    // object is unlinked.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    const bool persistent = keptAcrossLoads();
    std::unique_ptr<Object> self = parent_ ? parent_->takeChild(*this) : host_->takeRoot(*this);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        host_->giveRoot(std::move(self), persistent);
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        // Undoes the parent's scale per axis: world 6 under a parent of 2 gives local 3. Under a
        // parent scale of 0 no local value can restore the world scale, so the world number is
        // stored as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last, so the host's callbacks find the object in its new place with its transform set.
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Persistence belongs to the root, so a child takes the answer of the tree it is in.
bool Object::keptAcrossLoads() const {
    const Object* r = this;
    while (r->parent_) r = r->parent_;
    return host_->isPersistentRoot(*r);
}

int Object::siblingIndex() const {
    if (!parent_) return host_->rootIndex(*this);
    const auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    if (!parent_) {
        host_->setRootIndex(*this, index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    // Clamping to the shortened list lets a huge index mean last and a negative one first.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Object& Object::root() {
    Object* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

// Goes down one name per step and takes the first live child that matches, without going back to
// try a later sibling of the same name. An empty path gives this object itself.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == part && !ch->destroyPending_) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    host_->componentAdded(*this, ref);
    return ref;
}

// Sets the flag directly instead of through refreshActive, so no component is reported as
// activated here and the child's own descendants keep their flags.
void Object::adoptChild(SceneKey, std::unique_ptr<Object> child) {
    child->parent_ = this;
    child->activeInHierarchy_ = activeInHierarchy_ && child->activeSelf_;
    children_.push_back(std::move(child));
}

// Leaves the child's parent_ as it was; setParent overwrites it right after.
std::unique_ptr<Object> Object::takeChild(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    return out;
}

void Object::removeComponent(SceneKey, Component& c) {
    std::erase_if(components_, [&c](auto& p) { return p.get() == &c; });
}

std::unique_ptr<Object> Object::releaseChild(SceneKey, Object& child) {
    return takeChild(child);
}

std::unique_ptr<Object> Object::cloneTree(
    SceneKey, Object* parent, std::vector<std::pair<const Trackable*, Trackable*>>& map) const {
    return cloneUnder(parent, map);
}

std::unique_ptr<Object> Object::cloneUnder(
    Object* parent, std::vector<std::pair<const Trackable*, Trackable*>>& map) const {
    auto o = std::make_unique<Object>(*host_, name_);
    o->tag_ = tag_;
    o->layer = layer;
    o->activeSelf_ = activeSelf_;
    o->parent_ = parent;
    // Must be set before components are attached and children cloned: attach tells the host at
    // once, and each child's copy derives its own flag from this one.
    o->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && activeSelf_;
    o->transform_.copyLocal(transform_);
    map.emplace_back(this, o.get());
    for (auto& c : components_) {
        if (c->isDestroyed()) continue;
        auto copy = c->clone();
        map.emplace_back(c.get(), copy.get());
        o->attach(std::move(copy));
    }
    for (auto& ch : children_) {
        if (ch->destroyPending_) continue;
        o->children_.push_back(ch->cloneUnder(o.get(), map));
    }
    return o;
}

bool Object::sendMessage(std::string_view method, const Arg& arg, Receiver receiver) {
    bool taken = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.isDestroyed()) continue;
        // Every live component gets the call; the first taker doesn't end the loop.
        if (c.callMethod(method, arg)) taken = true;
    }
    if (!taken && receiver == Receiver::Required)
        engine().log().error("SendMessage " + std::string(method) + " has no receiver! (" + name_ +
                             ")");
    return taken;
}

// --- Transform ---------------------------------------------------------------

Transform* Transform::parent() const {
    return object_->parent() ? &object_->parent()->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    Mat4 m = localMatrix();
    for (const Object* p = object_->parent(); p; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

// The local position is in the parent's space, so this object's own rotation and scale play no
// part.
Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Quat q = localRotation();
    for (const Object* p = object_->parent(); p; p = p->parent())
        q = p->transform().localRotation() * q;
    return q;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    if (!p) {
        setLocalRotation(world);
        return;
    }
    // Solves parent * local = world for local, the reverse of the product in rotation().
    setLocalRotation(p->rotation().inverse() * world);
}

Vec3 Transform::eulerAngles() const {
    // Plain 2D chains add up their z turns; keep that exact and unwrapped.
    bool flat = true;
    float z = 0;
    // The sum holds only if the whole chain turns about z alone; one x or y turn anywhere sends it
    // to the quaternion path.
    for (const Object* o = object_; o; o = o->parent()) {
        Vec3 e = o->transform().localEuler_;
        if (e.x != 0 || e.y != 0) {
            flat = false;
            break;
        }
        z += e.z;
    }
    if (flat) return {0, 0, wrapAngle360(z)};
    return rotation().toEuler();
}

void Transform::setEulerAngles(Vec3 world) {
    Transform* p = parent();
    if (!p ||
        (world.x == 0 && world.y == 0 && p->eulerAngles().x == 0 && p->eulerAngles().y == 0)) {
        float parentZ = p ? p->eulerAngles().z : 0;
        // In the flat case angles simply subtract: world z 90 under a parent at 30 stores 60, with
        // no quaternion rounding.
        localEuler_ = {world.x, world.y, world.z - parentZ};
        if (!p) localEuler_ = world;
        return;
    }
    setRotation(Quat::euler(world));
}

// Multiplies the scales axis by axis and ignores rotations in between, so under a turned, unevenly
// scaled parent it is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = object_->parent(); p; p = p->parent())
        s = Vec3::scale(s, p->transform().localScale());
    return s;
}

}  // namespace engine
