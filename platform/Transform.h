#pragma once
// Position, rotation and scale of an object relative to its parent, and the
// world transform through the parent chain. Rotation is kept as Euler angles
// in degrees so many full turns survive (z is the 2D turn).
#include "platform/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Quat localRotation() const { return Quat::euler(localEuler_); }
    void setLocalRotation(Quat q) { localEuler_ = q.toEuler(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation(), localScale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
    Vec3 transformDirection(Vec3 d) const { return rotation().rotate(d); }

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

    void translate(Vec3 delta) { localPosition_ += delta; }
    void rotate(Vec3 eulerDelta) { localEuler_ += eulerDelta; }

    Object& object() const { return *object_; }
    Transform* parent() const;

    // Takes another transform's local position, rotation and scale.
    void copyLocal(const Transform& o) {
        localPosition_ = o.localPosition_;
        localEuler_ = o.localEuler_;
        localScale_ = o.localScale_;
    }

private:
    Object* object_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
