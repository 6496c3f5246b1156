#pragma once
// Base of every component: the engine calls its lifecycle methods in a fixed
// order, and it owns the timed sequences and calls by name it starts.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Methods.h"
#include "platform/Sequence.h"

namespace engine {

class Object;
class Transform;
class Engine;
class Scene;
class SceneLoader;
class Log;
class Random;
class Prefs;
struct Time;
struct PointerEvent;
struct Collision;
class Collider;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    Scene& scene() const;
    SceneLoader& scenes() const;
    Log& log() const;
    Random& random() const;
    Prefs& prefs() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    template <class T>
    T* getComponent() const;

    // Lifecycle, in the order the engine calls it.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Physics contacts (delivered after the physics step).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}
    virtual void onCollisionExit(Collision& /*collision*/) {}

    // Pointer events on this object (from the event system).
    virtual void onPointerDown(PointerEvent& /*e*/) {}
    virtual void onPointerUp(PointerEvent& /*e*/) {}
    virtual void onPointerEnter(PointerEvent& /*e*/) {}
    virtual void onPointerExit(PointerEvent& /*e*/) {}
    virtual void onPointerClick(PointerEvent& /*e*/) {}
    virtual void onBeginDrag(PointerEvent& /*e*/) {}
    virtual void onDrag(PointerEvent& /*e*/) {}
    virtual void onEndDrag(PointerEvent& /*e*/) {}
    // Which of the pointer handlers above this component implements; the
    // event system only delivers to components that take part.
    virtual bool handlesPointer() const { return false; }

    // The methods reachable by name (delayed calls, messages, named sequences).
    virtual const MethodTable& methods() const { return MethodTable::empty(); }
    // The class name for diagnostics.
    std::string className() const;

    // Timed sequences owned by this component.
    bool startSequence(Sequence seq, std::string name = {});
    bool startSequence(std::string_view methodName, const Arg& arg = {});
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

    // Delayed and repeating calls of this component's own methods by name.
    void invoke(std::string_view methodName, float delay);
    void invokeRepeating(std::string_view methodName, float delay, float interval);
    void cancelInvoke(std::string_view methodName);
    void cancelInvoke();
    bool isInvoking(std::string_view methodName) const;

    // Calls one of this component's methods by name now; false if it has none.
    bool callMethod(std::string_view name, const Arg& arg = {});

    virtual std::unique_ptr<Component> clone() const = 0;

    bool isDestroyed() const { return destroyed_; }
    // Started, enabled and active: the frame's calls reach it.
    bool isRunning() const;

    // The lifecycle steps. Only the scene holds a key, so only the scene
    // moves a component through its life.
    class SceneKey {
        friend class Scene;
        SceneKey() = default;
    };
    // Binds a new (or freshly copied) component to its object.
    void bind(SceneKey, Object& owner);
    // Awake once, then enable; true when it now waits for its start.
    bool activate(SceneKey);
    void deactivate(SceneKey);
    // Start if it can; false while it cannot start yet (inactive or disabled).
    bool runStart(SceneKey);
    // Disable, mark destroyed, end its sequences and calls, then onDestroy.
    void release(SceneKey);
    bool awoken() const { return awoken_; }
    bool pendingStart() const { return pendingStart_; }
    void setPendingStart(SceneKey, bool on) { pendingStart_ = on; }
    int registryIndex() const { return registryIndex_; }
    void setRegistryIndex(SceneKey, int i) { registryIndex_ = i; }

private:
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable called and onDisable not yet
    bool destroyed_ = false;
    bool pendingStart_ = false;
    int registryIndex_ = -1;  // slot in the engine's component list
};

// Components derive from Behaviour<Self> so the engine can copy them when an
// object tree is copied (handles inside are remapped to the copies).
template <class Self, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace engine
