#pragma once
// A picture in video memory, shared by every sprite cut from it. Textures are
// loaded once per asset name by the Renderer's cache. Without a Renderer (a
// test that draws nothing) a texture knows only its size, read from the PNG
// header, and has no GPU handle.
#include <memory>
#include <string>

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

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    SDL_Texture* handle_ = nullptr;
};

}  // namespace engine
