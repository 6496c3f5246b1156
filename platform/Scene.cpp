/*
 * Owns the object trees and takes their components from registration to release. A tree hangs
 * under a parent or in one of two root lists; its components enter a registry, wake when active
 * and wait in pendingStarts_ for runStarts. Destroy calls only queue, and flushDestroyed later
 * releases and frees. Released components leave null slots in the registry and the start queue, so
 * loops by index hold while callbacks run, and compact closes the registry's gaps. While building_
 * is set, nothing wakes.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    releaseAll();
}

// --- objects -------------------------------------------------------------------

Object& Scene::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    if (parent) {
        parent->adoptChild({}, std::move(o));
    } else {
        sceneRoots_.push_back(std::move(o));
    }
    return ref;
}

// Clones with building_ on, so no copied component wakes before its handles are retargeted and the
// tree has its place.
Object& Scene::instantiate(const Object& original, Object* parent) {
    std::vector<std::pair<const Trackable*, Trackable*>> pairs;
    CloneFixups fixups;
    // The outer collector and building flag are put back afterwards, so a clone made inside
    // another clone or a scene build leaves that work undisturbed. In a scene build, awakenAll
    // does the waking later.
    CloneFixups* outer = CloneFixups::active();
    CloneFixups::active() = &fixups;
    bool wasBuilding = building_;
    building_ = true;
    auto copy = original.cloneTree({}, parent, pairs);
    CloneFixups::active() = outer;
    building_ = wasBuilding;

    std::unordered_map<const Trackable*, Trackable*> map(pairs.begin(), pairs.end());
    // Only targets inside the original are in the map. A handle to a sibling part moves to the
    // copied part; one to an object elsewhere keeps its target.
    for (HandleBase* h : fixups.handles)
        if (auto it = map.find(h->rawTarget()); it != map.end()) h->retarget(it->second);

    Object& ref = *copy;
    if (parent) {
        parent->adoptChild({}, std::move(copy));
    } else {
        sceneRoots_.push_back(std::move(copy));
    }
    if (!building_) awakenTree(ref);
    return ref;
}

void Scene::destroy(Object& o, float delay) {
    if (delay > 0) {
        // At game time 10 a delay of 2.5 is stored as 12.5; flushDestroyed then calls destroy
        // again without a delay.
        delayedDestroys_.push_back({&o, engine_.time().time + delay});
        return;
    }
    if (o.isDestroyPending()) return;
    // The mark stops a second queueing and hides the object from searches by name and tag at once,
    // though it lives until the flush.
    o.markDestroyPending({});
    destroyQueue_.push_back(&o);
}

void Scene::destroy(Component& c) {
    if (c.isDestroyed()) return;
    // The same component may be queued twice; flushDestroyed skips entries that are gone or
    // already destroyed.
    componentDestroyQueue_.push_back(&c);
}

void Scene::keepAcrossLoads(Object& o) {
    // Only roots have a list entry, so keeping a nested object keeps its whole tree.
    Object& r = o.root();
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](auto& p) { return p.get() == &r; });
    if (it == sceneRoots_.end()) return;  // already kept
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    out.reserve(persistentRoots_.size() + sceneRoots_.size());
    for (auto& r : persistentRoots_) out.push_back(r.get());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    return out;
}

// --- root ownership, for objects -----------------------------------------------

std::vector<std::unique_ptr<Object>>& Scene::rootsOf(const Object& o) {
    return isPersistentRoot(o) ? persistentRoots_ : sceneRoots_;
}

// Hands ownership to the caller, so dropping the result frees the tree. Null when o is not a root.
std::unique_ptr<Object> Scene::takeRoot(Object& o) {
    auto& list = rootsOf(o);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    return self;
}

void Scene::giveRoot(std::unique_ptr<Object> o, bool persistent) {
    (persistent ? persistentRoots_ : sceneRoots_).push_back(std::move(o));
}

bool Scene::isPersistentRoot(const Object& o) const {
    return std::any_of(persistentRoots_.begin(), persistentRoots_.end(),
                       [&](auto& p) { return p.get() == &o; });
}

int Scene::rootIndex(const Object& o) const {
    const auto& list = isPersistentRoot(o) ? persistentRoots_ : sceneRoots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &o) return int(i);
    return 0;
}

void Scene::setRootIndex(Object& o, int index) {
    // The list must be chosen before takeRoot: once taken, o is in neither list and rootsOf would
    // answer with the scene's.
    auto& list = rootsOf(o);
    auto self = takeRoot(o);
    if (!self) return;
    // The index counts positions after the removal: moving A to 2 in A, B, C gives B, C, A, and 5
    // is clamped to the same place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// --- finding -------------------------------------------------------------------

namespace {
// The parts are views into the caller's text. An empty path gives one empty part, not none.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Compares from the last part upwards: "Tools/TirePump" fits a TirePump whose parent is Tools, at
// any depth. Anchored, the parent chain must also end where the parts do.
bool matchesPath(const Object& o, const std::vector<std::string_view>& parts, bool anchored) {
    const Object* at = &o;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!at || at->name() != parts[i]) return false;
        at = at->parent();
    }
    return !anchored || at == nullptr;
}

// Depth first, parent before children. An inactive or doomed object hides everything below it.
template <class F>
const Object* searchActive(const Object& o, const F& pred) {
    if (!o.activeInHierarchy() || o.isDestroyPending()) return nullptr;
    if (pred(o)) return &o;
    for (auto& ch : o.children())
        if (auto* hit = searchActive(*ch, pred)) return hit;
    return nullptr;
}

template <class F>
void collectActive(const Object& o, const F& pred, std::vector<Object*>& out) {
    if (!o.activeInHierarchy() || o.isDestroyPending()) return;
    if (pred(o)) out.push_back(const_cast<Object*>(&o));
    for (auto& ch : o.children()) collectActive(*ch, pred, out);
}
}  // namespace

Object* Scene::find(std::string_view path) const {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    auto parts = splitPath(path);
    auto pred = [&](const Object& o) { return matchesPath(o, parts, anchored); };
    // Kept roots come first, so on equal names their object wins over the scene's.
    for (Object* r : roots())
        if (auto* hit = searchActive(*r, pred)) return const_cast<Object*>(hit);
    return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
    auto pred = [&](const Object& o) { return o.tag() == tag; };
    for (Object* r : roots())
        if (auto* hit = searchActive(*r, pred)) return const_cast<Object*>(hit);
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto pred = [&](const Object& o) { return o.tag() == tag; };
    for (Object* r : roots()) collectActive(*r, pred, out);
    return out;
}

// --- component lifecycle -------------------------------------------------------

void Scene::componentAdded(Object& owner, Component& c) {
    c.bind({}, owner);
    // The index is the slot taken on the next line; releaseComponent uses it to clear that slot
    // without a search.
    c.setRegistryIndex({}, int(components_.size()));
    components_.push_back(&c);
    if (!building_ && owner.activeInHierarchy()) componentActivated(c);
}

void Scene::componentActivated(Component& c) {
    if (building_) return;
    if (c.activate({})) {
        // The flag tells releaseComponent whether the start queue has a slot to clear.
        c.setPendingStart({}, true);
        pendingStarts_.push_back(&c);
    }
}

void Scene::componentDeactivated(Component& c) {
    c.deactivate({});
}

// Wakes a parent before its children. Callbacks may change the tree meanwhile, so components are
// walked by index against the current size, and children through a copied list of handles that
// shows which are gone.
void Scene::awakenTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    Handle<Object> self(&o);
    for (size_t i = 0; i < o.components().size() && self; ++i)
        componentActivated(*o.components()[i]);
    if (!self) return;
    std::vector<Handle<Object>> kids;
    for (auto& ch : o.children()) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) awakenTree(*k);
}

void Scene::awakenAll() {
    // Collected first, because a callback that adds a root could reallocate the list being walked.
    std::vector<Handle<Object>> made;
    for (auto& r : persistentRoots_) made.emplace_back(r.get());
    for (auto& r : sceneRoots_) made.emplace_back(r.get());
    for (auto& h : made)
        if (h) awakenTree(*h);
}

void Scene::runStarts() {
    // Components queued by a start wait for the next call. If the first of A, B adds C and B can't
    // start yet, B, C remain.
    const size_t count = pendingStarts_.size();
    std::vector<Component*> keep;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        if (!c->runStart({})) {
            keep.push_back(c);
            continue;
        }
        c->setPendingStart({}, false);
    }
    // Keep what was added while starting, and what could not start yet.
    for (size_t i = count; i < pendingStarts_.size(); ++i)
        if (pendingStarts_[i]) keep.push_back(pendingStarts_[i]);
    pendingStarts_ = std::move(keep);
}

void Scene::forEachAwake(const std::function<void(Component&)>& f) {
    // Walks a copy, since f may add components and reallocate the registry.
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken() && !c->isDestroyed()) f(*c);
}

void Scene::releaseComponent(Component& c) {
    c.release({});
    if (c.registryIndex() >= 0 && components_[c.registryIndex()] == &c) {
        // Nulled, not erased, so the other components' indexes stay right.
        components_[c.registryIndex()] = nullptr;
        ++deadComponents_;
    }
    if (c.pendingStart())
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, (Component*)nullptr);
}

void Scene::releaseTree(Object& o) {
    // Every component hears onDisable, then onDestroy, before any memory goes.
    std::vector<Object*> tree;
    // Children are pushed in reverse, so popping gives them in order: with children A and B the
    // list is o, A, what is below A, then B.
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        tree.push_back(at);
        // Marked before any callback runs, so a destroy call on part of this tree returns without
        // queueing it.
        at->markDestroyPending({});
        for (auto it = at->children().rbegin(); it != at->children().rend(); ++it)
            stack.push_back(it->get());
    }
    // Separate passes let an onDisable still reach components elsewhere in the tree, as none has
    // been released yet.
    for (Object* at : tree)
        for (auto& c : at->components())
            if (!c->isDestroyed()) c->deactivate({});
    for (Object* at : tree)
        for (auto& c : at->components())
            if (!c->isDestroyed()) releaseComponent(*c);
    for (Object* at : tree) engine_.objectDestroyed(*at);
}

void Scene::flushDestroyed(double now) {
    for (auto& d : delayedDestroys_)
        if (d.target && now >= d.at) {
            // Moves a due object to the queue handled below. The emptied handle marks the entry
            // for erasing, as does a target that died earlier.
            destroy(*d.target);
            d.target.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    // Callbacks may destroy more; the loop repeats until both queues are empty, so those go in the
    // same flush.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The batch is moved out so that callbacks append to the member queue and not to the list
        // being walked.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c || c->isDestroyed()) continue;
            releaseComponent(*c);
            c->object().removeComponent({}, *c);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs) {
            // Empty when an earlier entry's tree contained this object and took it along.
            if (!h) continue;
            Object& o = *h;
            releaseTree(o);
            // Frees the tree.
            if (o.parent()) {
                o.parent()->releaseChild({}, o);
            } else {
                takeRoot(o);
            }
        }
    }
}

void Scene::releaseSceneObjects() {
    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    // All trees get their callbacks before the first one is freed.
    for (auto& r : old) releaseTree(*r);
    old.clear();
    destroyQueue_.clear();
}

void Scene::releaseAll() {
    // Scene objects go first, while the kept ones they may refer to still exist.
    releaseSceneObjects();
    auto kept = std::move(persistentRoots_);
    persistentRoots_.clear();
    for (auto& r : kept) releaseTree(*r);
    kept.clear();
}

void Scene::compact() {
    // Needs over 256 gaps that also exceed a quarter of the slots: 300 of 1000 compacts, 300 of
    // 2000 waits. Must not run inside forEachRunning, whose saved count would outrun the shortened
    // list.
    if (deadComponents_ <= 256 || deadComponents_ * 4 <= int(components_.size())) return;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->setRegistryIndex({}, int(i));
    deadComponents_ = 0;
}

}  // namespace engine
