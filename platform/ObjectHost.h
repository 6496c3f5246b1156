#pragma once
// What an object asks of the scene that holds it, and nothing more: the
// scene keeps the root objects and the registry of live components, so an
// object hands root-level moves and component changes to it.
#include <memory>

namespace engine {

class Component;
class Engine;
class Object;

class ObjectHost {
public:
    virtual Engine& engine() const = 0;

    // A component was added to an object of this scene.
    virtual void componentAdded(Object& owner, Component& c) = 0;
    // Its object became active or inactive in the hierarchy (or it was enabled).
    virtual void componentActivated(Component& c) = 0;
    virtual void componentDeactivated(Component& c) = 0;

    // Root objects are owned by the scene: an object leaving the root takes
    // itself back, an object becoming a root hands itself over.
    virtual std::unique_ptr<Object> takeRoot(Object& o) = 0;
    virtual void giveRoot(std::unique_ptr<Object> o, bool persistent) = 0;
    virtual bool isPersistentRoot(const Object& o) const = 0;
    virtual int rootIndex(const Object& o) const = 0;
    virtual void setRootIndex(Object& o, int index) = 0;

protected:
    ~ObjectHost() = default;
};

}  // namespace engine
