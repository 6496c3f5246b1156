#pragma once
// A picture in video memory, shared by every sprite cut from it. Textures are
// loaded once per asset name by the Renderer's cache. Without a Renderer (a
// test that draws nothing) a texture knows only its size, read from the PNG
// header, and has no GPU handle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(std::string name, int width, int height, SDL_Texture* handle = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Null for a size-only texture.
    SDL_Texture* handle() const { return handle_; }
    // Pixels hold premultiplied alpha (the renderer blends them so).
    bool premultiplied = true;
    // Every pixel fully opaque: drawn without blending, nothing under it shows.
    bool opaque = false;
    // For a big picture that is mostly clear, the rectangles (texture pixels,
    // origin top left) outside which it is clear: only they are drawn. Empty:
    // the picture is drawn whole.
    std::vector<Rect> visibleParts;

    // Finds opaque and visibleParts from the picture's straight-alpha RGBA rows.
    void learnCoverage(const uint8_t* rgba, int pitch);

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    SDL_Texture* handle_ = nullptr;
};

}  // namespace engine
