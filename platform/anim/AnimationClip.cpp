/*
 * Builds and stores key-framed clips as flat lists of tracks that an animator reads later. The
 * builders for vectors, colours and flags split their keys into one float curve per component and
 * pass them all to curve(), while sprites() goes through reference(). Property names put together
 * here must match those registered in AnimatedProperties, as they are only resolved when an
 * animator binds. Reference keys and events are kept sorted by time, which valueAt() and the
 * animator's event loop rely on.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/Engine.h"

#include <algorithm>

namespace engine {

// Finds the first key later than time and steps back one, so a key counts from its own moment:
// with keys at 0 and 0.5, time 0.5 gives the second. A time before the first key gives the first
// value, and a track without keys an empty std::any. The result refers into the track, so it must
// not outlive it.
const std::any& ReferenceTrack::valueAt(float time) const {
    static const std::any none;
    if (keys.empty()) return none;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ReferenceKey& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

float AnimationClip::length() const {
    // An explicit length of 0 counts as set; only a negative one is worked out from the content.
    // With a curve ending at 1.5 and an event at 2, the result is 2.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& t : floats_) end = std::max(end, t.curve.duration());
    for (const auto& t : references_)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::curve(std::string path, std::string property, AnimationCurve c) {
    // Tracks are appended without looking for an earlier one with the same path and property.
    floats_.push_back({std::move(path), std::move(property), std::move(c)});
    return *this;
}

AnimationClip& AnimationClip::vectorTracks(const std::string& path, const std::string& prefix,
                                           std::initializer_list<ValueKey<Vec3>> keys,
                                           Interpolation interpolation) {
    // One list per axis, since a curve holds single floats; the keys of all three share their
    // times.
    std::vector<Keyframe> x, y, z;
    for (const auto& k : keys) {
        x.push_back({k.time, k.value.x});
        y.push_back({k.time, k.value.y});
        z.push_back({k.time, k.value.z});
    }
    curve(path, prefix + ".x", AnimationCurve(std::move(x), interpolation));
    curve(path, prefix + ".y", AnimationCurve(std::move(y), interpolation));
    return curve(path, prefix + ".z", AnimationCurve(std::move(z), interpolation));
}

AnimationClip& AnimationClip::position(const std::string& path,
                                       std::initializer_list<ValueKey<Vec3>> keys,
                                       Interpolation interpolation) {
    return vectorTracks(path, "position", keys, interpolation);
}

AnimationClip& AnimationClip::rotation(const std::string& path,
                                       std::initializer_list<ValueKey<Vec3>> keys,
                                       Interpolation interpolation) {
    return vectorTracks(path, "rotation", keys, interpolation);
}

AnimationClip& AnimationClip::scale(const std::string& path,
                                    std::initializer_list<ValueKey<Vec3>> keys,
                                    Interpolation interpolation) {
    return vectorTracks(path, "scale", keys, interpolation);
}

AnimationClip& AnimationClip::color(const std::string& path,
                                    std::initializer_list<ValueKey<Color>> keys,
                                    Interpolation interpolation) {
    std::vector<Keyframe> r, g, b, a;
    for (const auto& k : keys) {
        r.push_back({k.time, k.value.r});
        g.push_back({k.time, k.value.g});
        b.push_back({k.time, k.value.b});
        a.push_back({k.time, k.value.a});
    }
    curve(path, "color.r", AnimationCurve(std::move(r), interpolation));
    curve(path, "color.g", AnimationCurve(std::move(g), interpolation));
    curve(path, "color.b", AnimationCurve(std::move(b), interpolation));
    return curve(path, "color.a", AnimationCurve(std::move(a), interpolation));
}

AnimationClip& AnimationClip::alpha(const std::string& path, std::initializer_list<Keyframe> keys,
                                    Interpolation interpolation) {
    // This keys the alpha channel of a colour. The "alpha" of a canvas group is another property
    // and needs curve() with that name.
    return curve(path, "color.a", AnimationCurve(keys, interpolation));
}

AnimationClip& AnimationClip::fillAmount(const std::string& path,
                                         std::initializer_list<Keyframe> keys,
                                         Interpolation interpolation) {
    return curve(path, "fillAmount", AnimationCurve(keys, interpolation));
}

AnimationClip& AnimationClip::active(const std::string& path,
                                     std::initializer_list<ValueKey<bool>> keys) {
    std::vector<Keyframe> k;
    for (const auto& key : keys) k.push_back({key.time, key.value ? 1.f : 0.f});
    // Constant holds 0 or 1 up to the next key. A linear curve would pass 0.5 midway between two
    // keys and flip the object there.
    return curve(path, "active", AnimationCurve(std::move(k), Interpolation::Constant));
}

AnimationClip& AnimationClip::reference(std::string path, std::string property,
                                        std::vector<ReferenceKey> keys) {
    // Stable, so of several keys with the same time the one given last stays last, and valueAt()
    // picks it once that time is reached.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ReferenceKey& a, const ReferenceKey& b) { return a.time < b.time; });
    references_.push_back({std::move(path), std::move(property), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::sprites(
    std::string path, std::initializer_list<ValueKey<std::shared_ptr<Sprite>>> keys) {
    std::vector<ReferenceKey> refs;
    // The shared_ptr is wrapped as it is, because the "sprite" setters accept exactly this type.
    for (const auto& k : keys) refs.push_back({k.time, std::any(k.value)});
    return reference(std::move(path), "sprite", std::move(refs));
}

AnimationClip& AnimationClip::event(float time, std::string method, Arg arg) {
    AnimationEvent e{time, std::move(method), std::move(arg)};
    // Inserting behind events of equal time makes them fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
