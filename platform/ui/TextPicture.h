#pragma once
// A text's picture as SDL2_ttf makes it: straight-alpha RGBA rows. It is
// made from plain values and the renderer's fonts alone, which it holds
// while it works, so the renderer's text thread may make it while the
// window opens.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Renderer;

struct TextLook {
    std::string text, font;
    int pixelSize = 0;
    int wrapPixels = 0;  // 0: one line per '\n'
    int wrapAlign = 0;   // TTF_WRAPPED_ALIGN_*
    // With an outline, both colours are baked in; without, the glyphs are
    // white and tinted when drawn.
    int outlinePixels = 0;
    uint32_t outlineRgba = 0;
    uint8_t fill[3] = {};
};

struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows of width * 4 bytes
    bool empty() const { return rgba.empty(); }
};

// Empty when there is no font or SDL2_ttf makes nothing of the text.
TextPicture makeTextPicture(Renderer& renderer, const TextLook& look);

}  // namespace engine
