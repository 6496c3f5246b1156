#pragma once
// A picture in video memory, shared by every sprite cut from it. Textures are
// loaded once per asset name by the Renderer's cache. Without a Renderer (a
// test that draws nothing) a texture knows only its size, read from the PNG
// header, and has no GPU handle. A loaded texture knows its size at once and
// gets its pixels from a worker's decode: the first handle() waits for that
// decode and uploads it (main thread), unless the renderer did so already.
#include <functional>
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
    // Null for a size-only texture, or one whose pixels did not decode.
    SDL_Texture* handle() const {
        if (upload_) takeIn();
        return handle_;
    }
    // Pixels still to come: `upload` waits for them and makes the GPU texture.
    void setUpload(std::function<SDL_Texture*()> upload) { upload_ = std::move(upload); }
    bool uploaded() const { return !upload_; }
    // The renderer is going: whatever was not uploaded stays without a handle.
    void dropUpload() { upload_ = nullptr; }
    // Pixels hold premultiplied alpha (the renderer blends them so).
    bool premultiplied = true;

private:
    void takeIn() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    mutable SDL_Texture* handle_ = nullptr;
    mutable std::function<SDL_Texture*()> upload_;
};

// Width and height from a PNG's or WebP's header, without decoding it.
bool pictureSize(const std::string& path, int& w, int& h);
// The game's pictures are lossless WebP files.
inline constexpr const char* kPictureExtension = ".webp";

}  // namespace engine
