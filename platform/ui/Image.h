#pragma once
// A UI picture: a sprite (or a plain colour without one) filling its
// rectangle, drawn whole, nine-sliced by the sprite's borders, or filled in
// part (horizontal, vertical or radial, by fillAmount 0..1).
#include <memory>

#include "platform/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Behaviour<Image, Graphic> {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the
    // side or corner it starts from, 0 bottom / bottom-left, then clockwise.
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels.
    void setNativeSize();

    void drawGraphic(RenderContext& ctx, const GraphicDrawState& state) override;
    void onEnable() override;
    void onDisable() override;

private:
    ShownPicture shown_;
};

}  // namespace engine
