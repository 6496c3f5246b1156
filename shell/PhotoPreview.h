#pragma once
// The photo just taken, shown for a moment: it appears big in the middle,
// then flies small into the bottom-right corner and is gone.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Image;
struct PixelImage;
}  // namespace engine

class PhotoPreview : public engine::Behaviour<PhotoPreview> {
public:
    engine::Handle<engine::Image> picture;  // where the photo goes, inside its white border
    engine::Vec3 corner{760, -410, 0};      // local position it flies to
    float cornerScale = 0.25f;

    void Show(const engine::PixelImage& photo);
    engine::Sequence FlyToCorner();
    const engine::MethodTable& methods() const override;
};
