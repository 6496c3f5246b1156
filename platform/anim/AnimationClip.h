#pragma once
// A key-framed animation of an object and its children: curves of numbers
// addressed by relative path and property name, switched references
// (sprites), and events that call a method by name at a time. Clips are
// built in code by the scenes and shared between animators.
#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Methods.h"
#include "platform/anim/AnimationCurve.h"

namespace engine {

class Sprite;

struct FloatTrack {
    std::string path;      // "" is the animator's own object, else "Child/Grandchild"
    std::string property;  // a name known to AnimatedProperties ("scale.x", "color.a")
    AnimationCurve curve;
};

struct ReferenceKey {
    float time = 0;
    std::any value;  // of the type the property's accessor was registered with
};

struct ReferenceTrack {
    std::string path;
    std::string property;            // "sprite"
    std::vector<ReferenceKey> keys;  // sorted by time; each holds until the next
    const std::any& valueAt(float time) const;
};

struct AnimationEvent {
    float time = 0;      // seconds into the clip
    std::string method;  // sent to the components of the animator's object
    Arg arg;
};

template <class V>
struct ValueKey {
    float time = 0;
    V value{};
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, bool loop = false)
        : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    AnimationClip& setLoop(bool loop) {
        loop_ = loop;
        return *this;
    }
    // The clip's length: set explicitly, or the last key or event.
    float length() const;
    AnimationClip& setLength(float seconds) {
        length_ = seconds;
        return *this;
    }

    // Builders; each returns the clip so a scene can chain them.
    AnimationClip& curve(std::string path, std::string property, AnimationCurve curve);
    AnimationClip& position(const std::string& path, std::initializer_list<ValueKey<Vec3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& rotation(const std::string& path, std::initializer_list<ValueKey<Vec3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& scale(const std::string& path, std::initializer_list<ValueKey<Vec3>> keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& color(const std::string& path, std::initializer_list<ValueKey<Color>> keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& alpha(const std::string& path, std::initializer_list<Keyframe> keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& fillAmount(const std::string& path, std::initializer_list<Keyframe> keys,
                              Interpolation interpolation = Interpolation::Linear);
    AnimationClip& active(const std::string& path, std::initializer_list<ValueKey<bool>> keys);
    AnimationClip& reference(std::string path, std::string property,
                             std::vector<ReferenceKey> keys);
    // Sprite swaps of a sprite renderer or UI image.
    AnimationClip& sprites(std::string path,
                           std::initializer_list<ValueKey<std::shared_ptr<Sprite>>> keys);
    AnimationClip& event(float time, std::string method, Arg arg = {});

    const std::vector<FloatTrack>& floatTracks() const { return floats_; }
    const std::vector<ReferenceTrack>& referenceTracks() const { return references_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    AnimationClip& vectorTracks(const std::string& path, const std::string& prefix,
                                std::initializer_list<ValueKey<Vec3>> keys,
                                Interpolation interpolation);

    std::string name_;
    bool loop_ = false;
    float length_ = -1;  // negative: derived from the content
    std::vector<FloatTrack> floats_;
    std::vector<ReferenceTrack> references_;
    std::vector<AnimationEvent> events_;  // sorted by time
};

}  // namespace engine
