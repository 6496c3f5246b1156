#include "platform/anim/AnimatedProperties.h"

namespace engine {

namespace {
// Writes one axis of a vector through a transform getter and setter.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
void addAxes(AnimatedProperties& p, const std::string& prefix) {
    p.addFloat<Object>(
        prefix + ".x", [](Object& o) { return (o.transform().*Get)().x; },
        [](Object& o, float v) {
            Vec3 a = (o.transform().*Get)();
            a.x = v;
            (o.transform().*Set)(a);
        });
    p.addFloat<Object>(
        prefix + ".y", [](Object& o) { return (o.transform().*Get)().y; },
        [](Object& o, float v) {
            Vec3 a = (o.transform().*Get)();
            a.y = v;
            (o.transform().*Set)(a);
        });
    p.addFloat<Object>(
        prefix + ".z", [](Object& o) { return (o.transform().*Get)().z; },
        [](Object& o, float v) {
            Vec3 a = (o.transform().*Get)();
            a.z = v;
            (o.transform().*Set)(a);
        });
}
}  // namespace

AnimatedProperties::AnimatedProperties() {
    addAxes<&Transform::localPosition, &Transform::setLocalPosition>(*this, "position");
    addAxes<&Transform::localEulerAngles, &Transform::setLocalEulerAngles>(*this, "rotation");
    addAxes<&Transform::localScale, &Transform::setLocalScale>(*this, "scale");
    // Only a change of state is written, so enable and disable calls come once.
    addFloat<Object>(
        "active", [](Object& o) { return o.activeSelf() ? 1.f : 0.f; },
        [](Object& o, float v) {
            bool on = v > 0.5f;
            if (o.activeSelf() != on) o.setActive(on);
        });
}

void AnimatedProperties::addFloat(std::string name, FloatAccessor accessor) {
    floats_[std::move(name)].push_back(std::make_unique<FloatAccessor>(std::move(accessor)));
}

void AnimatedProperties::addReference(std::string name, ReferenceAccessor accessor) {
    references_[std::move(name)].push_back(
        std::make_unique<ReferenceAccessor>(std::move(accessor)));
}

AnimatedProperties::FloatBinding AnimatedProperties::bindFloat(Object& object,
                                                               std::string_view property) const {
    auto it = floats_.find(property);
    if (it == floats_.end()) return {};
    for (const auto& a : it->second)
        if (Trackable* holder = a->find(object)) return {HandleBase(holder), a.get()};
    return {};
}

AnimatedProperties::ReferenceBinding AnimatedProperties::bindReference(
    Object& object, std::string_view property) const {
    auto it = references_.find(property);
    if (it == references_.end()) return {};
    for (const auto& a : it->second)
        if (Trackable* holder = a->find(object)) return {HandleBase(holder), a.get()};
    return {};
}

}  // namespace engine
