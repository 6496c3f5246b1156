#pragma once
// A picture in video memory, shared by every sprite cut from it. Textures are
// loaded once per asset name by the Renderer's cache. Without a Renderer (a
// test that draws nothing) a texture knows only its size, read from the PNG
// header, and has no GPU handle. A loaded texture knows its size at once; its
// pixels are decoded only once something is to draw it: on a worker from
// prepare() (a drawer being enabled), else at once by the first handle(),
// which also waits for a worker's decode and uploads it (main thread),
// unless the renderer did so already. The decoded pixels go once uploaded,
// and a big picture no enabled drawer shows leaves the GPU (addViewer).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
    // Null for a size-only texture, or one whose pixels did not decode.
    SDL_Texture* handle() const {
        if (upload_) takeIn();
        return handle_;
    }
    // Pixels still to come: `request` starts their decode on a worker;
    // `upload` waits for it (or decodes at once when none was asked for) and
    // makes the GPU texture.
    void setUpload(std::function<void()> request, std::function<SDL_Texture*()> upload) {
        request_ = std::move(request);
        upload_ = std::move(upload);
    }
    // Something is about to draw this picture: its decode starts, off the main thread.
    void prepare() {
        if (auto request = std::exchange(request_, nullptr)) request();
    }
    bool uploaded() const { return !upload_; }
    // Its pixels were asked for (decoding, or on the GPU), or it has none to come.
    bool wanted() const { return !request_; }
    // The renderer is going: whatever was not uploaded stays without a handle.
    void dropUpload() {
        request_ = nullptr;
        upload_ = nullptr;
        reload_ = nullptr;
    }
    // How to arm the decode and upload again once the picture has left the GPU.
    void setReload(std::function<void()> reload) { reload_ = std::move(reload); }
    // Enabled drawers showing this picture (through ShownPicture). A big
    // picture that none shows any more leaves the GPU, and is decoded again
    // when one comes on: a full-screen picture kept for nothing weighs 8 MiB.
    void addViewer() { ++viewers_; }
    void removeViewer();
    // Pixels hold premultiplied alpha (the renderer blends them so).
    bool premultiplied = true;
    // Every pixel fully opaque: drawn without blending, nothing under it shows.
    bool opaque = false;
    // For a big picture that is mostly clear, the rectangles (texture pixels,
    // origin top left) outside which it is clear: only they are drawn. Empty:
    // the picture is drawn whole.
    std::vector<Rect> visibleParts;

    // What of a picture shows, found from its RGBA rows (alpha is the same
    // straight or premultiplied). Pure: a decoding worker may find it.
    struct Coverage {
        bool opaque = false;
        std::vector<Rect> visibleParts;
    };
    static Coverage coverageOf(const uint8_t* rgba, int w, int h, int pitch);
    // Finds opaque and visibleParts from the picture's RGBA rows.
    void learnCoverage(const uint8_t* rgba, int pitch);
    void takeCoverage(Coverage c) {
        opaque = c.opaque;
        visibleParts = std::move(c.visibleParts);
    }

private:
    void takeIn() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    mutable SDL_Texture* handle_ = nullptr;
    int viewers_ = 0;
    std::function<void()> reload_;
    mutable std::function<void()> request_;
    mutable std::function<SDL_Texture*()> upload_;
};

// Width and height from a PNG's or WebP's header, without decoding it.
bool pictureSize(const std::string& path, int& w, int& h);
// The game's pictures are lossless WebP files.
inline constexpr const char* kPictureExtension = ".webp";

}  // namespace engine
