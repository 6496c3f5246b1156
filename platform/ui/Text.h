#pragma once
// A UI text drawn with SDL2_ttf: anti-aliased, aligned in its rectangle,
// wrapped at its width. The rendered picture is cached and made again only
// when the string, font, size, wrap width or outline changes, or when the
// text is shown at a different pixel size for more than a frame; colour
// changes only tint it. A text laid out before the window opens has its
// picture made on the renderer's text thread meanwhile, and taken in when
// it is first drawn.
#include <future>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextPicture.h"

namespace engine {

class Renderer;
class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Behaviour<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string s) : text(std::move(s)) {}

    std::string text;
    std::string font = "ComicNeue-Bold";  // file name without extension, or a path
    float fontSize = 48;                  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;        // wrap at the rectangle's width
    float outlineWidth = 0;  // canvas units; 0: no outline
    Color outlineColor = Color::black();

    // How many times the picture was made (the cache at work).
    int renderCount() const { return renderCount_; }
    // Size of the rendered text in canvas units (zero before the first draw).
    Vec2 renderedSize() const { return renderedSize_; }

    void drawGraphic(RenderContext& ctx, const GraphicDrawState& state) override;

private:
    struct Key {
        std::string text, font;
        int pixelSize = 0, wrapPixels = 0, outlinePixels = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        uint32_t outlineRgba = 0;
        uint32_t fillRgba = 0;  // baked in only with an outline
        bool operator==(const Key&) const = default;
    };
    bool rebuild(RenderContext& ctx, const Key& key);
    bool takePicture(Renderer& r, const TextPicture& p);

    std::shared_ptr<Texture> texture_;
    std::shared_future<TextPicture> coming_;  // made before the window, on the text thread
    Key cached_;
    Key pending_;            // a size seen last frame, not yet rendered
    float cachedScale_ = 1;  // pixels per canvas unit the picture was made for
    Vec2 renderedSize_;
    int renderCount_ = 0;
};

}  // namespace engine
