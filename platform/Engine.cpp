#include "platform/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Prefs.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      services_(log_),
      scheduler_(time_),
      invoker_(time_) {
    std::string prefsPath = ":memory:";
    if (!config_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config_.dataDir, ec);
        if (ec)
            log_.warning("cannot create data folder " + config_.dataDir.string() + ": " +
                         ec.message());
        prefsPath = (config_.dataDir / "prefs.sqlite3").string();
    }
    prefs_ = std::make_unique<Prefs>(prefsPath, log_);
}

Engine::~Engine() {
    shutdown();
    // Subsystems go after every object, since components talk to them when they die.
    subsystemIndex_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
}

// --- objects -------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    if (parent) {
        o->parent_ = parent;
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        sceneRoots_.push_back(std::move(o));
    }
    return ref;
}

std::unique_ptr<Object> Engine::cloneTree(
    const Object& src, Object* parent, std::vector<std::pair<const Trackable*, Trackable*>>& map) {
    auto o = std::make_unique<Object>(*this, src.name_);
    o->tag_ = src.tag_;
    o->layer = src.layer;
    o->activeSelf_ = src.activeSelf_;
    o->parent_ = parent;
    o->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && src.activeSelf_;
    o->transform_.localPosition_ = src.transform_.localPosition_;
    o->transform_.localEuler_ = src.transform_.localEuler_;
    o->transform_.localScale_ = src.transform_.localScale_;
    map.emplace_back(&src, o.get());
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->clone();
        map.emplace_back(c.get(), copy.get());
        o->attach(std::move(copy));
    }
    for (auto& ch : src.children_) {
        if (ch->destroyPending_) continue;
        o->children_.push_back(cloneTree(*ch, o.get(), map));
    }
    return o;
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    std::vector<std::pair<const Trackable*, Trackable*>> pairs;
    CloneFixups fixups;
    CloneFixups* outer = CloneFixups::active();
    CloneFixups::active() = &fixups;
    bool wasBuilding = building_;
    building_ = true;
    auto copy = cloneTree(original, parent, pairs);
    CloneFixups::active() = outer;
    building_ = wasBuilding;

    std::unordered_map<const Trackable*, Trackable*> map(pairs.begin(), pairs.end());
    for (HandleBase* h : fixups.handles)
        if (auto it = map.find(h->rawTarget()); it != map.end()) h->retarget(it->second);

    Object& ref = *copy;
    if (parent) {
        parent->children_.push_back(std::move(copy));
    } else {
        sceneRoots_.push_back(std::move(copy));
    }
    if (!building_) awakenTree(ref);
    return ref;
}

void Engine::destroy(Object& o, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({&o, time_.time + delay});
        return;
    }
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    destroyQueue_.push_back(&o);
}

void Engine::destroy(Component& c) {
    if (c.destroyed_) return;
    componentDestroyQueue_.push_back(&c);
}

void Engine::keepAcrossLoads(Object& o) {
    Object& r = o.root();
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](auto& p) { return p.get() == &r; });
    if (it == sceneRoots_.end()) return;  // already kept
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

std::unique_ptr<Object> Engine::detach(Object& o) {
    auto& list = o.parent_             ? o.parent_->children_
                 : o.keptAcrossLoads() ? persistentRoots_
                                       : sceneRoots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    return self;
}

std::vector<Object*> Engine::roots() const {
    std::vector<Object*> out;
    out.reserve(persistentRoots_.size() + sceneRoots_.size());
    for (auto& r : persistentRoots_) out.push_back(r.get());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    return out;
}

namespace {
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

bool matchesPath(const Object& o, const std::vector<std::string_view>& parts, bool anchored) {
    const Object* at = &o;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!at || at->name() != parts[i]) return false;
        at = at->parent();
    }
    return !anchored || at == nullptr;
}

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

Object* Engine::find(std::string_view path) const {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    auto parts = splitPath(path);
    auto pred = [&](const Object& o) { return matchesPath(o, parts, anchored); };
    for (Object* r : roots())
        if (auto* hit = searchActive(*r, pred)) return const_cast<Object*>(hit);
    return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
    auto pred = [&](const Object& o) { return o.tag() == tag; };
    for (Object* r : roots())
        if (auto* hit = searchActive(*r, pred)) return const_cast<Object*>(hit);
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto pred = [&](const Object& o) { return o.tag() == tag; };
    for (Object* r : roots()) collectActive(*r, pred, out);
    return out;
}

// --- component lifecycle -------------------------------------------------------

void Engine::componentAdded(Component& c) {
    c.registryIndex_ = int(components_.size());
    components_.push_back(&c);
    if (!building_ && c.object_->activeInHierarchy()) activate(c);
}

void Engine::activate(Component& c) {
    if (building_ || c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_ || !c.object_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        c.onEnable();
    }
    if (c.enabled_ && !c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStarts_.push_back(&c);
    }
}

void Engine::deactivate(Component& c) {
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.onDisable();
    }
    // Sequences end with their object's activity.
    scheduler_.stopAll(&c);
}

void Engine::awakenTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    Handle<Object> self(&o);
    for (size_t i = 0; i < o.components_.size() && self; ++i) activate(*o.components_[i]);
    if (!self) return;
    std::vector<Handle<Object>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) awakenTree(*k);
}

void Engine::runStarts() {
    const size_t count = pendingStarts_.size();
    std::vector<Component*> keep;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        if (c->started_) {
            c->pendingStart_ = false;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            keep.push_back(c);
            continue;
        }
        c->started_ = true;
        c->pendingStart_ = false;
        c->start();
    }
    // Keep what was added while starting, and what could not start yet.
    for (size_t i = count; i < pendingStarts_.size(); ++i)
        if (pendingStarts_[i]) keep.push_back(pendingStarts_[i]);
    pendingStarts_ = std::move(keep);
}

void Engine::releaseTree(Object& o) {
    // Every component hears onDisable, then onDestroy, before any memory goes.
    std::vector<Object*> tree;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        tree.push_back(at);
        at->destroyPending_ = true;
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (Object* at : tree)
        for (auto& c : at->components_)
            if (!c->destroyed_ && c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->onDisable();
            }
    for (Object* at : tree)
        for (auto& c : at->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            scheduler_.stopAll(c.get());
            invoker_.cancelAll(c.get());
            if (c->awoken_) c->onDestroy();
        }
    for (Object* at : tree) {
        for (auto& s : subsystems_) s->onObjectDestroyed(*at);
        for (auto& c : at->components_) {
            if (c->registryIndex_ >= 0 && components_[c->registryIndex_] == c.get()) {
                components_[c->registryIndex_] = nullptr;
                ++deadComponents_;
            }
            if (c->pendingStart_)
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), c.get(),
                             (Component*)nullptr);
        }
    }
}

void Engine::destroyNow(Object& o) {
    releaseTree(o);
    detach(o);  // frees the tree
}

void Engine::flushDestroyed() {
    for (auto& d : delayedDestroys_)
        if (d.target && time_.time >= d.at) {
            destroy(*d.target);
            d.target.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c || c->destroyed_) continue;
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->onDisable();
            }
            c->destroyed_ = true;
            scheduler_.stopAll(c);
            invoker_.cancelAll(c);
            if (c->awoken_) c->onDestroy();
            if (c->registryIndex_ >= 0 && components_[c->registryIndex_] == c) {
                components_[c->registryIndex_] = nullptr;
                ++deadComponents_;
            }
            if (c->pendingStart_)
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, (Component*)nullptr);
            auto& list = c->object_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (h) destroyNow(*h);
    }
}

// --- scenes --------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return sceneBuilders_.count(name) > 0;
}

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log_.error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not a scene of this game");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    if (!hasScene(name)) {
        loadScene(name);  // logs
        return nullptr;
    }
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->name = std::string(name);
    return asyncLoad_;
}

int Engine::onSceneLoaded(std::function<void(const std::string&)> fn) {
    sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void Engine::removeSceneLoaded(int id) {
    std::erase_if(sceneLoadedListeners_, [id](auto& l) { return l.first == id; });
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    switchScene();
    return true;
}

void Engine::switchScene() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) return;

    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    for (auto& r : old) releaseTree(*r);
    old.clear();
    destroyQueue_.clear();

    sceneName_ = name;
    building_ = true;
    builder->second(*this);
    building_ = false;
    std::vector<Handle<Object>> made;
    for (auto& r : persistentRoots_) made.emplace_back(r.get());
    for (auto& r : sceneRoots_) made.emplace_back(r.get());
    for (auto& h : made)
        if (h) awakenTree(*h);
    for (auto& s : subsystems_) s->onSceneLoaded();
    auto listeners = sceneLoadedListeners_;
    for (auto& l : listeners) l.second(sceneName_);
}

// --- the frame -----------------------------------------------------------------

void Engine::fixedSteps() {
    fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
    const double step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        time_.deltaTime = float(step);
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->fixedUpdate();
        }
        for (auto& s : subsystems_) s->physicsStep(float(step));
        ++time_.physicsStepCount;
        time_.fixedTime += step;
        time_.inFixedStep = false;
        scheduler_.resumeAfterPhysicsStep();
    }
    time_.deltaTime = frameDelta;
}

void Engine::step(float dt) {
    if (paused_) return;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime += dt;
    ++time_.frameCount;

    input_.beginFrame();
    runStarts();
    fixedSteps();
    for (auto& s : subsystems_) s->beforeUpdate();

    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->update();
    }
    invoker_.run();
    scheduler_.resumeAfterUpdate();
    for (auto& s : subsystems_) s->afterUpdate(time_.deltaTime);
    const size_t lateCount = components_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->lateUpdate();
    }
    for (auto& s : subsystems_) s->afterLateUpdate();
    scheduler_.resumeEndOfFrame();
    for (auto& s : subsystems_) s->endOfFrame();

    flushDestroyed();

    if (asyncLoad_ && !asyncLoad_->isDone) {
        asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
        if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowActivation)
            pendingScene_ = asyncLoad_->name;
    }
    if (!pendingScene_.empty()) {
        bool wasAsync = asyncLoad_ && asyncLoad_->name == pendingScene_ && !asyncLoad_->isDone;
        switchScene();
        if (wasAsync) {
            asyncLoad_->progress = 1;
            asyncLoad_->isDone = true;
            asyncLoad_.reset();
        }
    }

    // Drop the slots of destroyed components once they pile up.
    if (deadComponents_ > 256 && deadComponents_ * 4 > int(components_.size())) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = int(i);
        deadComponents_ = 0;
    }
}

void Engine::pause(bool paused) {
    // Minimising and going to the background both report: tell each change once.
    if (paused == paused_) return;
    paused_ = paused;
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && !c->destroyed_) c->onApplicationPause(paused);
    if (paused) prefs_->flush();
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && !c->destroyed_) c->onApplicationQuit();
    prefs_->flush();
    auto scene = std::move(sceneRoots_);
    sceneRoots_.clear();
    for (auto& r : scene) releaseTree(*r);
    scene.clear();
    auto kept = std::move(persistentRoots_);
    persistentRoots_.clear();
    for (auto& r : kept) releaseTree(*r);
    kept.clear();
    scheduler_.stopEverything();
}

}  // namespace engine
