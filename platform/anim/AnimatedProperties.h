#pragma once
// The values an animation clip can key, by name. A clip names a property
// ("position.x", "color.a", "sprite"); the registry says where an object keeps
// it (on the object itself or on one of its components) and how to read and
// write it, so drawing and UI code register their own values without the
// animator knowing their types.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace engine {

class AnimatedProperties {
public:
    // A number (positions, angles, colour channels, fill, on/off as 0/1).
    struct FloatAccessor {
        std::function<Trackable*(Object&)> find;  // null: this object lacks it
        std::function<float(Trackable&)> get;
        std::function<void(Trackable&, float)> set;
    };
    // A reference to an asset (a sprite), switched rather than blended.
    struct ReferenceAccessor {
        std::function<Trackable*(Object&)> find;
        std::function<std::any(Trackable&)> get;
        std::function<void(Trackable&, const std::any&)> set;
    };

    // Registers the transform (local "position.*", "rotation.*" in degrees,
    // "scale.*"), the object's "active" flag, and what sprite renderers and
    // UI offer: "color.r/g/b/a", "enabled", "sprite", "fillAmount" (images),
    // "alpha" (canvas groups), "anchoredPosition.x/y" and "sizeDelta.x/y".
    AnimatedProperties();

    // Several accessors may share a name ("color.a" of a sprite or of an
    // image); the first that finds its holder on an object wins.
    void addFloat(std::string name, FloatAccessor accessor);
    void addReference(std::string name, ReferenceAccessor accessor);

    // Typed shorthands: Holder is Object or a component class.
    template <class Holder, class Get, class Set>
    void addFloat(std::string name, Get get, Set set) {
        addFloat(
            std::move(name),
            FloatAccessor{finder<Holder>(),
                          [get](Trackable& t) -> float { return get(static_cast<Holder&>(t)); },
                          [set](Trackable& t, float v) { set(static_cast<Holder&>(t), v); }});
    }
    template <class Holder, class Value, class Get, class Set>
    void addReference(std::string name, Get get, Set set) {
        addReference(std::move(name),
                     ReferenceAccessor{finder<Holder>(),
                                       [get](Trackable& t) -> std::any {
                                           return std::any(Value(get(static_cast<Holder&>(t))));
                                       },
                                       [set](Trackable& t, const std::any& v) {
                                           if (auto* p = std::any_cast<Value>(&v))
                                               set(static_cast<Holder&>(t), *p);
                                       }});
    }

    // A property resolved on one object; reads empty once its holder is gone.
    struct FloatBinding {
        HandleBase holder;
        const FloatAccessor* accessor = nullptr;
        Trackable* target() const { return accessor ? holder.rawTarget() : nullptr; }
    };
    struct ReferenceBinding {
        HandleBase holder;
        const ReferenceAccessor* accessor = nullptr;
        Trackable* target() const { return accessor ? holder.rawTarget() : nullptr; }
    };
    FloatBinding bindFloat(Object& object, std::string_view property) const;
    ReferenceBinding bindReference(Object& object, std::string_view property) const;

private:
    template <class Holder>
    static std::function<Trackable*(Object&)> finder() {
        if constexpr (std::is_same_v<Holder, Object>) {
            return [](Object& o) -> Trackable* { return &o; };
        } else {
            return [](Object& o) -> Trackable* { return o.getComponent<Holder>(); };
        }
    }

    // unique_ptr keeps each accessor at one address for the bindings.
    std::map<std::string, std::vector<std::unique_ptr<FloatAccessor>>, std::less<>> floats_;
    std::map<std::string, std::vector<std::unique_ptr<ReferenceAccessor>>, std::less<>> references_;
};

}  // namespace engine
