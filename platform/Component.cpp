/*
 * Carries a component through its life and forwards its requests to the engine's services.
 * activate delivers awake and onEnable and reports whether a start is due, runStart delivers that
 * start, and deactivate and release undo the enabling. The flags kept here make each step happen
 * once, even when a handler changes the component's state. Sequences and delayed calls are
 * registered under this component, so they can be ended with it.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
Scene& Component::scene() const {
    return engine().scene();
}
SceneLoader& Component::scenes() const {
    return engine().scenes();
}
Log& Component::log() const {
    return engine().log();
}
Random& Component::random() const {
    return engine().random();
}
Prefs& Component::prefs() const {
    return engine().prefs();
}
const Time& Component::time() const {
    return engine().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; activate reads it when the object becomes
    // active.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
    if (on) {
        object_->host().componentActivated(*this);
    } else if (enableDelivered_) {
        // Cleared before the handler runs, so a deactivation from inside onDisable doesn't deliver
        // it twice.
        enableDelivered_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

bool Component::isRunning() const {
    // Testing started_ first guards the pointer: it is only set after isActiveAndEnabled has seen
    // an object.
    return started_ && enabled_ && object_->activeInHierarchy();
}

void Component::bind(SceneKey, Object& owner) {
    // A copied component starts its life anew.
    object_ = &owner;
    // enabled_ is not reset, so a copy of a disabled component is disabled too.
    awoken_ = started_ = enableDelivered_ = destroyed_ = pendingStart_ = false;
    registryIndex_ = -1;
}

bool Component::activate(SceneKey) {
    if (destroyed_) return false;
    if (!awoken_) {
        awoken_ = true;
        awake();
        // awake() may destroy this component or deactivate its object, and then onEnable must not
        // follow. After a deactivation, a later activate skips awake and goes on to onEnable.
        if (destroyed_ || !object_->activeInHierarchy()) return false;
    }
    if (enabled_ && !enableDelivered_) {
        enableDelivered_ = true;
        onEnable();
    }
    // Read after onEnable, which may have disabled the component. A start already made or queued
    // isn't asked for again.
    return enabled_ && !started_ && !pendingStart_;
}

// Delayed calls are not cancelled here, only sequences; release cancels both.
void Component::deactivate(SceneKey) {
    if (enableDelivered_) {
        enableDelivered_ = false;
        onDisable();
    }
    // Sequences end with their object's activity.
    engine().scheduler().stopAll(this);
}

bool Component::runStart(SceneKey) {
    if (started_) return true;
    if (!isActiveAndEnabled()) return false;
    // Set before start(), so a nested runStart returns at once instead of starting twice.
    started_ = true;
    start();
    return true;
}

void Component::release(SceneKey) {
    if (destroyed_) return;
    if (enableDelivered_) {
        enableDelivered_ = false;
        onDisable();
    }
    // Marked after onDisable but before onDestroy, so activate refuses the component from here on.
    // Stopping the sequences and calls afterwards also catches those that onDisable started.
    destroyed_ = true;
    engine().scheduler().stopAll(this);
    engine().invoker().cancelAll(this);
    // A component that never awoke hears nothing of its end.
    if (awoken_) onDestroy();
}

std::string Component::className() const {
    // typeid on the object gives the derived class. The demangled text is allocated with malloc,
    // hence the free, which accepts null as well. If demangling fails the mangled name is used;
    // otherwise "engine::Foo" becomes "Foo".
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : mangled;
    std::free(d);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

bool Component::startSequence(Sequence seq, std::string name) {
    // An inactive object cannot run sequences, as it would never be resumed.
    if (!object_->activeInHierarchy()) {
        log().warning("sequence " + name + " not started: " + object_->name() + " is inactive");
        return false;
    }
    return engine().scheduler().start(this, std::move(name), std::move(seq));
}

bool Component::startSequence(std::string_view methodName, const Arg& arg) {
    const Method* m = methods().find(methodName);
    if (!m || !m->start) {
        log().error("sequence " + className() + "." + std::string(methodName) +
                    " couldn't be started");
        return false;
    }
    return startSequence(m->start(*this, arg), std::string(methodName));
}

void Component::stopSequence(std::string_view name) {
    engine().scheduler().stop(this, name);
}
void Component::stopAllSequences() {
    engine().scheduler().stopAll(this);
}
bool Component::isSequenceRunning(std::string_view name) const {
    return engine().scheduler().isRunning(this, name);
}

void Component::invoke(std::string_view methodName, float delay) {
    engine().invoker().add(this, std::string(methodName), delay, -1);
}
void Component::invokeRepeating(std::string_view methodName, float delay, float interval) {
    engine().invoker().add(this, std::string(methodName), delay, interval);
}
void Component::cancelInvoke(std::string_view methodName) {
    engine().invoker().cancel(this, methodName);
}
void Component::cancelInvoke() {
    engine().invoker().cancelAll(this);
}
bool Component::isInvoking(std::string_view methodName) const {
    return engine().invoker().isInvoking(this, methodName);
}

bool Component::callMethod(std::string_view name, const Arg& arg) {
    const Method* m = methods().find(name);
    if (!m) return false;
    if (m->call) {
        m->call(*this, arg);
    } else if (m->start) {
        startSequence(m->start(*this, arg), std::string(name));
    }
    // True means the name was found, not that a sequence began: on an inactive object
    // startSequence only logs a warning.
    return true;
}

}  // namespace engine
