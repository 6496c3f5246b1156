/*
 * Fills and searches the table that maps property names to accessors, so that clips can drive
 * transforms, flags, colours and sprites by name. The constructor registers the built-in names
 * through the helpers below; an accessor joins a finder for its holder with a getter and a setter.
 * An animator resolves a name on one object with bindFloat or bindReference and keeps the binding,
 * which spares it the lookup on later frames. Accessors under one name are tried in the order they
 * were registered, so the order of the calls here is part of the behaviour.
 */
#include "platform/anim/AnimatedProperties.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Writes one axis of a vector through a transform getter and setter.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
void addAxes(AnimatedProperties& p, const std::string& prefix) {
    // The transform is read and written as a whole vector, so a setter fetches the present value,
    // replaces its one axis and writes the vector back. Tracks for x, y and z can then run side by
    // side without wiping out each other's axis.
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

// "color.r" .. "color.a" of anything with a public Color member.
template <class Holder>
void addColor(AnimatedProperties& p) {
    // Channels are registered one by one, so a clip that keys only "color.a" leaves red, green and
    // blue as other code set them.
    p.addFloat<Holder>(
        "color.r", [](Holder& h) { return h.color.r; }, [](Holder& h, float v) { h.color.r = v; });
    p.addFloat<Holder>(
        "color.g", [](Holder& h) { return h.color.g; }, [](Holder& h, float v) { h.color.g = v; });
    p.addFloat<Holder>(
        "color.b", [](Holder& h) { return h.color.b; }, [](Holder& h, float v) { h.color.b = v; });
    p.addFloat<Holder>(
        "color.a", [](Holder& h) { return h.color.a; }, [](Holder& h, float v) { h.color.a = v; });
}

// A component's enabled flag, written only when it changes.
template <class Holder>
void addEnabled(AnimatedProperties& p) {
    p.addFloat<Holder>(
        "enabled", [](Holder& h) { return h.enabled() ? 1.f : 0.f; },
        [](Holder& h, float v) {
            // A blended value is cut at one half: 0.5 still counts as off, 0.7 as on.
            if (h.enabled() != (v > 0.5f)) h.setEnabled(v > 0.5f);
        });
}

// What the drawing and UI layers offer to clips. A sprite renderer comes
// before a UI graphic under a shared name.
void addDrawing(AnimatedProperties& p) {
    using SpritePtr = std::shared_ptr<Sprite>;
    addColor<SpriteRenderer>(p);
    addColor<Graphic>(p);
    addEnabled<SpriteRenderer>(p);
    addEnabled<Graphic>(p);
    // Values travel as a std::any holding exactly a shared_ptr to Sprite. The typed setter ignores
    // a std::any of another type, so clips must store that same type.
    p.addReference<SpriteRenderer, SpritePtr>(
        "sprite", [](SpriteRenderer& r) { return r.sprite; },
        [](SpriteRenderer& r, const SpritePtr& s) { r.sprite = s; });
    p.addReference<Image, SpritePtr>(
        "sprite", [](Image& i) { return i.sprite; },
        [](Image& i, const SpritePtr& s) { i.sprite = s; });
    // Clamped on writing, so a key of 1.2 fills the image to 1.
    p.addFloat<Image>(
        "fillAmount", [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = std::clamp(v, 0.f, 1.f); });
    p.addFloat<CanvasGroup>(
        "alpha", [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
    // Position and size are set as pairs; the setter passes the other coordinate back unchanged so
    // that the .x and .y tracks stay independent.
    p.addFloat<RectTransform>(
        "anchoredPosition.x", [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            r.setAnchoredPosition({v, r.anchoredPosition().y});
        });
    p.addFloat<RectTransform>(
        "anchoredPosition.y", [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.setAnchoredPosition({r.anchoredPosition().x, v});
        });
    p.addFloat<RectTransform>(
        "sizeDelta.x", [](RectTransform& r) { return r.sizeDelta().x; },
        [](RectTransform& r, float v) {
            r.setSizeDelta({v, r.sizeDelta().y});
        });
    p.addFloat<RectTransform>(
        "sizeDelta.y", [](RectTransform& r) { return r.sizeDelta().y; },
        [](RectTransform& r, float v) {
            r.setSizeDelta({r.sizeDelta().x, v});
        });
}
}  // namespace

// The prefixes here become names such as "position.x". Since these are registered first and an
// Object is always found, a later accessor under one of the transform names or "active" is never
// reached.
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
    addDrawing(*this);
}

void AnimatedProperties::addFloat(std::string name, FloatAccessor accessor) {
    // Appending puts a new accessor behind the earlier ones of its name. Nothing here removes an
    // accessor, so the pointers handed out in bindings last as long as the registry.
    floats_[std::move(name)].push_back(std::make_unique<FloatAccessor>(std::move(accessor)));
}

void AnimatedProperties::addReference(std::string name, ReferenceAccessor accessor) {
    references_[std::move(name)].push_back(
        std::make_unique<ReferenceAccessor>(std::move(accessor)));
}

// An unknown name and an object without a fitting holder both give an empty binding, whose
// target() is null; no warning is logged, so a caller has to test target() before using the
// accessor.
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
