#pragma once
// The world of objects: the roots of the loaded scene and the objects kept
// across loads, the registry of live components in creation order, the
// lifecycle calls (awake, enable, start, disable, destroy) and the queue of
// objects and components destroyed at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ObjectHost.h"

namespace engine {

class Engine;

class Scene final : public ObjectHost {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const override { return engine_; }

    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies a whole object tree with its components; handles inside the copy
    // that pointed into the original now point at the copies.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    // Takes effect at the end of the frame (or delay game seconds later).
    void destroy(Object& o, float delay = 0);
    void destroy(Component& c);
    void keepAcrossLoads(Object& o);

    // Finds an active object by name or by path ("Tools/TirePump"; a leading
    // "/" anchors the path at a root).
    Object* find(std::string_view path) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            // The cheap activity test first: most components sit in inactive models.
            if (!c || (!includeInactive && !c->object().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || (!includeInactive && !c->object().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    // Every root object: the persistent ones first, then the scene's.
    std::vector<Object*> roots() const;
    int liveComponentCount() const { return int(components_.size()) - deadComponents_; }

    // --- for the engine's frame and the scene loader ---------------------------
    // While building, components are registered but hear nothing; awaken()
    // then runs awake and enable over the whole new world before any start.
    void setBuilding(bool on) { building_ = on; }
    bool building() const { return building_; }
    void awakenAll();
    void runStarts();
    // Calls f on every started, enabled and active component, in creation
    // order; components added meanwhile wait for the next pass.
    template <class F>
    void forEachRunning(F&& f) {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c && c->isRunning()) f(*c);
        }
    }
    // Every awake component that is not destroyed (pause and quit).
    void forEachAwake(const std::function<void(Component&)>& f);
    // Runs the delayed and queued destroys that are due at game time now.
    void flushDestroyed(double now);
    // Releases every object of the loaded scene; kept objects stay.
    void releaseSceneObjects();
    // Releases everything (quit).
    void releaseAll();
    // Drops the registry slots of destroyed components once they pile up.
    void compact();

private:
    // ObjectHost
    void componentAdded(Object& owner, Component& c) override;
    void componentActivated(Component& c) override;
    void componentDeactivated(Component& c) override;
    std::unique_ptr<Object> takeRoot(Object& o) override;
    void giveRoot(std::unique_ptr<Object> o, bool persistent) override;
    bool isPersistentRoot(const Object& o) const override;
    int rootIndex(const Object& o) const override;
    void setRootIndex(Object& o, int index) override;

    void awakenTree(Object& o);
    // The one way a component leaves the world: disable, destroy, unregister.
    void releaseComponent(Component& c);
    void releaseTree(Object& o);
    std::vector<std::unique_ptr<Object>>& rootsOf(const Object& o);

    Engine& engine_;
    std::vector<std::unique_ptr<Object>> sceneRoots_;
    std::vector<std::unique_ptr<Object>> persistentRoots_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    int deadComponents_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Handle<Object>> destroyQueue_;
    struct DelayedDestroy {
        Handle<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool building_ = false;
};

}  // namespace engine
