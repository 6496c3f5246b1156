#pragma once
// A scene object: name, tag, active flag, transform, children and the
// components it owns. Objects are created and destroyed through their Scene,
// which they reach through the narrow ObjectHost interface.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ObjectHost.h"
#include "platform/Transform.h"

namespace engine {

class Engine;

class Object : public Trackable {
public:
    Object(ObjectHost& host, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer = 0;  // physics/camera layer number

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return host_->engine(); }
    ObjectHost& host() const { return *host_; }

    Object* parent() const { return parent_; }
    // Moves this object under a new parent (null: the scene root). With
    // keepWorld the object stays where it is on screen.
    void setParent(Object* newParent, bool keepWorld = true);
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Object* child(int i) const { return children_.at(i).get(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Object& ancestor) const;
    Object& root();

    // Finds a descendant by relative path ("Mask/Dirt/Dirt1"); inactive ones too.
    Object* find(std::string_view path) const;
    std::string path() const;  // from the root, "A/B/C"

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Adds a component already configured (used by copying).
    Component& attach(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    enum class Receiver { NotRequired, Required };
    // Calls the named method on every component of this object that has it.
    // Returns whether anyone took it; logs when a receiver was required.
    bool sendMessage(std::string_view method, const Arg& arg = {},
                     Receiver receiver = Receiver::Required);

    bool isDestroyPending() const { return destroyPending_; }
    bool keptAcrossLoads() const;

    // For the scene that holds this object.
    class SceneKey {
        friend class Scene;
        SceneKey() = default;
    };
    void markDestroyPending(SceneKey) { destroyPending_ = true; }
    // Takes a new child at the end of the children.
    void adoptChild(SceneKey, std::unique_ptr<Object> child);
    // Drops a component the scene has released.
    void removeComponent(SceneKey, Component& c);
    // Takes a child out; null if it is not one.
    std::unique_ptr<Object> releaseChild(SceneKey, Object& child);
    // A copy of this tree under parent (not yet attached there); every
    // original and its copy, objects and components, are noted in map.
    std::unique_ptr<Object> cloneTree(
        SceneKey, Object* parent, std::vector<std::pair<const Trackable*, Trackable*>>& map) const;

private:
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->template collectInChildren<T>(out, includeInactive);
    }
    void refreshActive(bool parentActive);

    std::unique_ptr<Object> takeChild(Object& child);
    std::unique_ptr<Object> cloneUnder(
        Object* parent, std::vector<std::pair<const Trackable*, Trackable*>>& map) const;

    ObjectHost* host_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine
