#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>
#include <webp/decode.h>

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/StencilMask.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// Straight alpha -> premultiplied, in place (RGBA bytes).
void premultiply(uint8_t* px, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y) {
        uint8_t* p = px + y * pitch;
        for (int x = 0; x < w; ++x, p += 4) {
            unsigned a = p[3];
            if (a == 255) continue;
            p[0] = uint8_t((p[0] * a + 127) / 255);
            p[1] = uint8_t((p[1] * a + 127) / 255);
            p[2] = uint8_t((p[2] * a + 127) / 255);
        }
    }
}

#ifdef __SANITIZE_ADDRESS__
// The GL driver leaks at exit and is unloaded before the leak check runs, so
// its leaks could be told from ours by no name. Kept loaded under the
// sanitizer, they carry the driver's library name, which the suppressions
// list (tests/lsan.supp) matches.
void keepDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM") || std::strstr(name, "_mesa.so") ||
                         std::strstr(name, "libglapi") || std::strstr(name, "libGL")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepDriverLoaded() {}
#endif

// A picture's pixels are freed as soon as they are uploaded, and a texture
// when its last holder goes. The C library would then raise its threshold
// for handing big blocks straight back to the system, and keep those freed
// megabytes in its heap for good; a fixed threshold returns them at once.
void returnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// Touches nothing but the file and its own pixels: runs on a worker.
// A WebP straight into the RGBA rows, with no surface in between (those copies
// cost as much as the decode for a full-screen picture).
bool decodeWebp(const std::vector<uint8_t>& bytes, DecodedPicture& out) {
    int w = 0, h = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) return false;
    out.rgba.resize(size_t(w) * h * 4);
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.rgba.data(), out.rgba.size(), w * 4))
        return false;
    out.width = w;
    out.height = h;
    return true;
}

// The one other format the game reads: its own screenshots' PNG.
bool decodePng(const std::vector<uint8_t>& bytes, DecodedPicture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // Bounded as a WebP is (16383 a side), before anything is allocated.
    if (image.width == 0 || image.height == 0 || image.width > 16383 || image.height > 16383) {
        png_image_free(&image);
        return false;
    }
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return false;
    out.width = int(image.width);
    out.height = int(image.height);
    return true;
}

// Touches nothing but the file and its own pixels: runs on a worker.
DecodedPicture decodePicture(const std::string& file, bool premultiplied) {
    DecodedPicture out;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    const bool webp = bytes.size() > 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
                      std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
    if (webp ? !decodeWebp(bytes, out) : !decodePng(bytes, out)) {
        out.rgba.clear();
        out.error = webp ? "not a readable WebP" : "neither a WebP nor a readable PNG";
        return out;
    }
    if (premultiplied) {
        // Drawn by its visible parts and unblended where opaque, as makeTexture does.
        out.coverage = Texture::coverageOf(out.rgba.data(), out.width, out.height, out.width * 4);
        premultiply(out.rgba.data(), out.width, out.height, out.width * 4);
    }
    return out;
}

std::string fontFile(std::string_view name) {
    auto exists = [](const std::string& p) {
        SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb");
        if (!f) return false;
        SDL_RWclose(f);
        return true;
    };
    std::string n(name);
    if (n.find('/') != std::string::npos) return exists(n) ? n : std::string();
    const std::string dirs[] = {std::string(CARWASH_FONT_DIR) + "/",
                                "/usr/share/fonts/opentype/comic-neue/",
                                "/usr/share/fonts/truetype/dejavu/"};
    for (const auto& d : dirs)
        for (const char* ext : {".otf", ".ttf"})
            if (exists(d + n + ext)) return d + n + ext;
    return {};
}

}  // namespace

Color PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = &rgba[size_t((height - 1 - y) * width + x) * 4];
    return Color::rgb(p[0], p[1], p[2], p[3]);
}

bool PixelImage::savePng(const std::filesystem::path& file) const {
    if (empty()) return false;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, file.string().c_str(), 0, rgb.data(), width * 3,
                                            nullptr) != 0;
    png_image_free(&image);
    return ok;
}

Renderer::Renderer(Engine& engine, RendererConfig config)
    : engine_(engine), config_(std::move(config)) {
    returnBigBlocksWhenFreed();  // before any picture is decoded
    if (!config_.openWindowLater) {
        openWindow();
    } else if (!config_.headless && SDL_WasInit(SDL_INIT_VIDEO)) {
        // The first scene is built, and may take its first step, at the size
        // its window will have.
        int w = std::max(1, engine_.screenWidth()), h = std::max(1, engine_.screenHeight());
        fitToDisplay(w, h);
        engine_.setScreenSize(w, h);
    }
}

bool Renderer::openWindow() {
    if (std::exchange(windowTried_, true)) return ok();
    if (!createWindowAndRenderer()) {
        engine_.log().warning(std::string("Renderer: no video, drawing nothing (") +
                              SDL_GetError() + ")");
        return false;
    }
    premultipliedBlend_ = int(SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    additiveBlend_ = int(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
    // The white pixel tells whether custom blending works here (the software
    // renderer has none: it then blends straight alpha).
    uint8_t white[4] = {255, 255, 255, 255};
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (t) {
        SDL_UpdateTexture(t, nullptr, white, 4);
        premultipliedOk_ = SDL_SetTextureBlendMode(t, SDL_BlendMode(premultipliedBlend_)) == 0;
        if (!premultipliedOk_) {
            premultipliedBlend_ = int(SDL_BLENDMODE_BLEND);
            additiveBlend_ = int(SDL_BLENDMODE_ADD);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        white_ = std::make_shared<Texture>("white", 1, 1, t);
        maskBlend_ = int(SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        targetsOk_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
        white_->premultiplied = premultipliedOk_;
    }
    if (premultipliedOk_) stencil_ = StencilMask::create(renderer_);
    if (backend_.starts_with("opengl"))
        glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) engine_.setScreenSize(w, h);
    return true;
}

Renderer::~Renderer() {
    decoder_.reset();     // no worker still decoding for us
    textThread_.reset();  // nor making a text with our fonts
    for (auto& [name, weak] : textures_)
        if (auto t = weak.lock()) t->dropUpload();
    for (auto& [key, weak] : sprites_)
        if (auto s = weak.lock(); s && s->texture) s->texture->dropUpload();
    for (Drawable* d : drawables_) d->renderer_ = nullptr;
    drawables_.clear();
    sprites_.clear();
    white_.reset();
    for (SDL_Texture* t : layerTextures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttf_) TTF_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::displayAvailable(bool keepOpen) {
    // Without a display variable SDL would probe Wayland (which prints a
    // line of its own about XDG_RUNTIME_DIR) and settle on a driver that
    // shows nothing; a driver named by the user is theirs to try.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visible =
        driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    if (visible && keepOpen) {
        videoKept_ = true;
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

// A window larger than the display would hang off its edges (and without a
// window manager nobody moves it back): full screen takes the display's
// size, a window shrinks to the usable area keeping its shape.
void Renderer::fitToDisplay(int& w, int& h) const {
    if (config_.fullscreen) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            w = mode.w;
            h = mode.h;
        }
        return;
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (w <= usable.w && h <= usable.h) return;
    const float s = std::min(float(usable.w) / float(w), float(usable.h) / float(h));
    w = std::max(1, int(float(w) * s));
    h = std::max(1, int(float(h) * s));
}

bool Renderer::createWindowAndRenderer() {
    if (config_.headless) {
        // The offscreen driver gives an OpenGL context without any display.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // The display check's video becomes ours; otherwise it opens here.
    if (!std::exchange(videoKept_, false) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    ownsVideo_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The game is played in landscape only (phones turn it either way).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");

    int w = std::max(1, engine_.screenWidth()), h = std::max(1, engine_.screenHeight());
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config_.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        fitToDisplay(w, h);
    }
    auto tryCreate = [&](Uint32 windowFlags, const char* driver, Uint32 rendererFlags) {
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, windowFlags);
        if (!window_) return false;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver ? driver : "");
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
        keepDriverLoaded();
        if (renderer_) return true;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    };
    bool made = false;
    if (!config_.forceSoftware) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (!config_.headless && config_.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        // A stencil buffer shapes masks without offscreen pictures (StencilMask).
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, StencilMask::kMaxDepth);
        made = tryCreate(flags, config_.headless ? "opengl" : nullptr, rflags);
        if (!made) {
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
            made = tryCreate(flags, config_.headless ? "opengl" : nullptr, rflags);
        }
    }
    bool fellBack = false;
    if (!made) {
        made = tryCreate(flags & ~Uint32(SDL_WINDOW_OPENGL), "software", SDL_RENDERER_SOFTWARE);
        fellBack = made && !config_.forceSoftware;
    }
    if (!made) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) backend_ = info.name;
    if (fellBack)
        engine_.log().warning("Renderer: no OpenGL, drawing with the slow software renderer");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    return true;
}

int Renderer::width() const {
    if (windowToCome()) return engine_.screenWidth();
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    if (windowToCome()) return engine_.screenHeight();
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::resize(int w, int h) {
    if (window_ && config_.headless) SDL_SetWindowSize(window_, w, h);
    if (renderer_) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ow > 0 && oh > 0) {
            engine_.setScreenSize(ow, oh);
            return;
        }
    }
    engine_.setScreenSize(w, h);
}

void Renderer::add(Drawable& d) {
    if (d.renderer_ == this) return;
    if (d.renderer_) d.renderer_->remove(d);
    d.renderer_ = this;
    d.sequence_ = nextSequence_++;
    drawables_.push_back(&d);
}

void Renderer::remove(Drawable& d) {
    if (d.renderer_ != this) return;
    d.renderer_ = nullptr;
    auto it = std::find(drawables_.begin(), drawables_.end(), &d);
    if (it != drawables_.end()) {
        *it = drawables_.back();
        drawables_.pop_back();
    }
}

std::shared_ptr<Texture> Renderer::texture(std::string_view assetName) {
    if (auto it = textures_.find(assetName); it != textures_.end())
        if (auto t = it->second.lock()) return t;
    auto t = loadTexture(assetName);
    if (t) textures_[std::string(assetName)] = t;
    return t;
}

bool Renderer::holdsTexture(std::string_view assetName) const {
    auto it = textures_.find(assetName);
    return it != textures_.end() && !it->second.expired();
}

std::shared_ptr<Texture> Renderer::loadTexture(std::string_view assetName) {
    std::string file = assetPath(std::string(assetName) + kPictureExtension);
    int w = 0, h = 0;
    if (!pictureSize(file, w, h)) {
        engine_.log().error("Missing sprite: " + std::string(assetName));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(std::string(assetName), w, h);
    if (!renderer_ && !windowToCome()) return tex;
    // Before the window opens, the blending it will have is the usual one.
    tex->premultiplied = renderer_ ? premultipliedOk_ : !config_.forceSoftware;
    armUpload(tex, file);
    // Hidden from every screen it leaves the GPU, and comes back the same way.
    tex->setReload([this, file, weak = std::weak_ptr<Texture>(tex)] {
        if (auto t = weak.lock()) armUpload(t, file);
    });
    return tex;
}

void Renderer::armUpload(const std::shared_ptr<Texture>& tex, const std::string& file) {
    // Decoded only once something is to draw it, so a scene keeps in memory
    // only the pictures it shows: on a worker when its drawer is enabled,
    // uploaded when first drawn or at the end of a frame once ready. The
    // decoded pixels are let go as soon as they are on the GPU.
    auto decode = std::make_shared<std::shared_future<DecodedPicture>>();
    const bool pm = renderer_ ? premultipliedOk_ : tex->premultiplied;
    tex->setUpload(
        [this, decode, file, pm, weak = std::weak_ptr<Texture>(tex)] {
            if (!decoder_) decoder_ = std::make_unique<WorkerPool>(WorkerPool::defaultThreads(4));
            *decode = decoder_
                          ->submit(std::function<DecodedPicture()>(
                              [file, pm] { return decodePicture(file, pm); }))
                          .share();
            uploading_.push_back({weak, decode});
        },
        // The texture owns this upload, so the plain pointer lives as long as it.
        [this, decode, file, pm, raw = tex.get(), name = tex->name()]() -> SDL_Texture* {
            // A window that fell back to straight alpha wants the picture decoded so.
            DecodedPicture here;
            const DecodedPicture& p = decode->valid() && pm == premultipliedOk_
                                          ? decode->get()
                                          : (here = decodePicture(file, premultipliedOk_));
            raw->premultiplied = premultipliedOk_;
            SDL_Texture* made = nullptr;
            if (!p.error.empty()) {
                engine_.log().error("Missing sprite: " + name + " (" + p.error + ")");
                made = uploadPlaceholder(name);
            } else {
                raw->takeCoverage(p.coverage);
                made = upload(name, p.width, p.height, p.rgba.data(), p.width * 4);
            }
            // Handing megabytes back to the system takes a while: a worker
            // does it, not the frame.
            if (decoder_ && decode->valid()) decoder_->post([done = std::exchange(*decode, {})] {});
            *decode = {};
            return made;
        });
}

void Renderer::uploadReady() {
    // A few milliseconds a frame, so a frame never stalls on a heap of pictures.
    const Uint64 until = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() / 250;
    std::erase_if(uploading_, [&](const PendingUpload& p) {
        auto t = p.texture.lock();
        if (!t || t->uploaded() || !p.decode->valid()) return true;  // taken in already
        if (SDL_GetPerformanceCounter() > until ||
            p.decode->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        t->handle();
        return true;
    });
}

SDL_Texture* Renderer::upload(const std::string& name, int w, int h, const uint8_t* rgba,
                              int pitch) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        engine_.log().error("Renderer: cannot make texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, pitch);
    SDL_SetTextureBlendMode(t, SDL_BlendMode(premultipliedBlend_));
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Renderer::uploadPlaceholder(const std::string& name) {
    static constexpr uint8_t kPlain[4] = {214, 214, 226, 255};  // a soft grey, opaque
    return upload(name, 1, 1, kPlain, 4);
}

namespace {
// The rows of a picture, with no gap between them.
std::vector<uint8_t> tightRows(const uint8_t* rgba, int w, int h, int pitch) {
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(rgba + size_t(y) * pitch, size_t(w) * 4, rows.data() + size_t(y) * w * 4);
    return rows;
}
}  // namespace

SDL_Texture* Renderer::uploadStraight(Texture& tex, const uint8_t* rgba, int pitch) {
    const int w = tex.width(), h = tex.height();
    tex.premultiplied = premultipliedOk_;
    if (!premultipliedOk_) return upload(tex.name(), w, h, rgba, pitch);
    tex.learnCoverage(rgba, pitch);
    std::vector<uint8_t> copy = tightRows(rgba, w, h, pitch);
    premultiply(copy.data(), w, h, w * 4);
    return upload(tex.name(), w, h, copy.data(), w * 4);
}

std::shared_ptr<Texture> Renderer::makeTexture(std::string name, int w, int h, const uint8_t* rgba,
                                               int pitch) {
    auto tex = std::make_shared<Texture>(std::move(name), w, h);
    if (!renderer_ || w <= 0 || h <= 0) return tex;
    // Taken in at once, from the caller's rows; the texture owns its upload,
    // so the plain pointer lives as long as it.
    tex->setUpload(nullptr, [this, raw = tex.get(), rgba, pitch] {
        return uploadStraight(*raw, rgba, pitch);
    });
    tex->handle();
    return tex;
}

std::shared_ptr<Sprite> Renderer::sprite(std::string_view assetName, const SpriteOptions& o) {
    std::string key = std::string(assetName) + "|" + std::to_string(o.pivot.x) + "," +
                      std::to_string(o.pivot.y) + "|" + std::to_string(o.pixelsPerUnit) + "|" +
                      std::to_string(o.borderLeft) + "," + std::to_string(o.borderBottom) + "," +
                      std::to_string(o.borderRight) + "," + std::to_string(o.borderTop);
    if (auto it = sprites_.find(key); it != sprites_.end())
        if (auto s = it->second.lock()) return s;
    auto tex = texture(assetName);
    if (!tex && (renderer_ || windowToCome())) {
        // One plain pixel stretched over the 64 px a missing picture stands in for.
        const std::string name(assetName);
        tex =
            std::make_shared<Texture>(name, 64, 64, renderer_ ? uploadPlaceholder(name) : nullptr);
        if (!renderer_) tex->setUpload([] {}, [this, name] { return uploadPlaceholder(name); });
        tex->premultiplied = premultipliedOk_;
    }
    std::shared_ptr<Sprite> s =
        tex ? Sprite::create(tex, {0, 0, float(tex->width()), float(tex->height())}, o)
            : Sprite::create(nullptr, {0, 0, 64, 64}, o);
    s->name = std::string(assetName);
    sprites_[key] = s;
    return s;
}

SDL_Texture* Renderer::layerTexture(int depth, int w, int h) {
    if (!renderer_ || depth < 0) return nullptr;
    if (int(layerTextures_.size()) <= depth) layerTextures_.resize(depth + 1, nullptr);
    SDL_Texture*& t = layerTextures_[depth];
    int tw = 0, th = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (!t || tw < w || th < h) {
        if (t) SDL_DestroyTexture(t);
        // Grown to the frame at once, so a moving mask does not make a new one every frame.
        w = std::max({w, tw, width()});
        h = std::max({h, th, height()});
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

void Renderer::makeTextMeanwhile(std::function<void()> job) {
    if (!textThread_) textThread_ = std::make_unique<WorkerPool>(1);
    textThread_->post([job = std::move(job)] {
        job();
        // SDL keeps data of its own for each thread that calls it, and lets
        // go of it only for threads it made.
        SDL_TLSCleanup();
    });
}

TTF_Font* Renderer::font(std::string_view name, int pixelSize) {
    std::lock_guard fonts(fontsInUse_);
    // Made before the window too: text needs no window.
    if (!std::exchange(ttfTried_, true)) {
        ttf_ = TTF_Init() == 0;
        if (!ttf_) engine_.log().warning(std::string("Renderer: no fonts: ") + TTF_GetError());
    }
    if (!ttf_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(std::string(name), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = fontFile(name);
    if (file.empty()) {
        engine_.log().warning("Font not found: " + std::string(name) + ", using the default");
        file = fontFile("ComicNeue-Bold");
        if (file.empty()) file = fontFile("DejaVuSans-Bold");
    }
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && !file.empty()) {
        // A damaged file must not make the text vanish without a word.
        engine_.log().warning("Font " + file + " cannot be read (" + TTF_GetError() +
                              "), using the default");
        for (const char* fallback : {"ComicNeue-Bold", "DejaVuSans-Bold"})
            if (std::string other = fontFile(fallback); !f && !other.empty() && other != file)
                f = TTF_OpenFont(other.c_str(), pixelSize);
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

void Renderer::followScreenSize() {
    int w = width(), h = height();
    if (w != engine_.screenWidth() || h != engine_.screenHeight()) {
        if (config_.headless && window_)
            SDL_SetWindowSize(window_, engine_.screenWidth(), engine_.screenHeight());
        else
            engine_.setScreenSize(w, h);
    }
}

void Renderer::collect(const Camera* cam, std::vector<Entry>& world,
                       std::vector<Entry>& overlay) const {
    world.reserve(drawables_.size());
    for (Drawable* d : drawables_) {
        if (!d->visible) continue;
        const Object* owner = d->drawOwner();
        if (owner && !owner->activeInHierarchy()) continue;
        if (d->drawsOverlay()) {
            overlay.push_back({d, 0, 0});
            continue;
        }
        if (!cam) continue;
        if (owner && !cam->sees(owner->layer)) continue;
        world.push_back({d, layers_.indexOf(d->sortingLayerName), d->sortDepth()});
    }
    std::sort(world.begin(), world.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.d->sortingOrder != b.d->sortingOrder) return a.d->sortingOrder < b.d->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.d->attachSequence() < b.d->attachSequence();
    });
    std::sort(overlay.begin(), overlay.end(), [](const Entry& a, const Entry& b) {
        if (a.d->sortingOrder != b.d->sortingOrder) return a.d->sortingOrder < b.d->sortingOrder;
        return a.d->attachSequence() < b.d->attachSequence();
    });
}

void Renderer::afterLateUpdate() {
    if (windowToCome()) {
        // A step before the window: laid out all the same, so that the
        // texts of its frame are made now, not in the frame.
        RenderContext dry(*this, Camera::main(engine_), true);
        drawAll(dry);
        return;
    }
    if (config_.everyFrame || std::exchange(nextFrameAsked_, false)) {
        drawFrame();
        return;
    }
    if (!renderer_) return;
    followScreenSize();
    RenderContext dry(*this, Camera::main(engine_), true);
    drawAll(dry);
}

int Renderer::drawAll(RenderContext& ctx) {
    std::vector<Entry> world, overlay;
    collect(ctx.camera(), world, overlay);
    if (ctx.camera() && !world.empty()) {
        ctx.pushClip(ctx.camera()->pixelRect());
        for (auto& e : world) e.d->draw(ctx);
        ctx.popClip();
    }
    ctx.setSpace(DrawSpace::Screen);
    for (auto& e : overlay) e.d->draw(ctx);
    ctx.flush();
    return int(world.size() + overlay.size());
}

void Renderer::drawFrame() {
    if (!renderer_) return;
    followScreenSize();
    const int h = height();
    Camera* cam = Camera::main(engine_);

    SDL_RenderSetClipRect(renderer_, nullptr);
    // One clear of the whole frame: in the background colour when the camera
    // covers it all (filling 1080p twice costs a millisecond on llvmpipe).
    const bool fullView = cam && cam->viewport == Rect{0, 0, 1, 1};
    const Color bg = cam && cam->clearBackground ? cam->backgroundColor : Color::black();
    auto setColor = [&](Color c) {
        SDL_SetRenderDrawColor(renderer_, uint8_t(clamp01(c.r) * 255 + 0.5f),
                               uint8_t(clamp01(c.g) * 255 + 0.5f),
                               uint8_t(clamp01(c.b) * 255 + 0.5f), 255);
    };
    setColor(fullView ? bg : Color::black());
    SDL_RenderClear(renderer_);
    if (cam && cam->clearBackground && !fullView) {
        setColor(bg);
        Rect px = cam->pixelRect();
        SDL_Rect rc{int(px.x), int(float(h) - px.yMax()), int(px.w + 0.5f), int(px.h + 0.5f)};
        SDL_RenderFillRect(renderer_, &rc);
    }
    if (stencil_) stencil_->clear();

    RenderContext ctx(*this, cam);
    lastDrawn_ = drawAll(ctx);
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastDrawCalls_ = ctx.drawCalls();
    ++framesDrawn_;
    frameReady_ = true;
    unfinished_ = true;
    drawnInFrame_ = engine_.time().frameCount;
}

void Renderer::handOver() {
    if (!renderer_) return;
    ++handOvers_;
    SDL_RenderFlush(renderer_);
    // GL draws what it is given only once flushed (a software GL bins
    // until then); SDL's own renderer draws at once.
    if (glFlush_) glFlush_();
}

void Renderer::onSceneLoaded() {
    // Sprites and pictures go with the last object that held them; here the
    // cache forgets the names of those gone with the old scene.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(textures_, [](const auto& entry) { return entry.second.expired(); });
}

void Renderer::endOfFrame() {
    if (!renderer_) return;
    if (frameReady_ && !config_.headless) {
        SDL_RenderPresent(renderer_);
        frameReady_ = false;
        unfinished_ = false;
        if (!shownOne_) {
            shownOne_ = true;
            engine_.log().info(std::string(kFirstFrameLine) + " after " +
                               std::to_string(SDL_GetTicks()) + " ms of SDL");
        }
    }
    // After the frame is on screen: the pictures still to come do not hold it up.
    uploadReady();
    // Never presented, so the frame stays readable. Waited for, so that the
    // driver does not queue frame upon frame.
    if (frameReady_ && config_.headless && unfinished_) finish();
}

void Renderer::finish() const {
    if (!renderer_) return;
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    unfinished_ = false;
}

bool Renderer::hasFrame() const {
    return renderer_ && drawnInFrame_ == engine_.time().frameCount;
}

PixelImage Renderer::capture() const {
    PixelImage img;
    if (!renderer_) return img;
    if (!hasFrame()) {
        engine_.log().error("Renderer: frame " + std::to_string(engine_.time().frameCount) +
                            " was not drawn; ask for it with drawNextFrame() before the step, "
                            "or drawFrame()");
        return img;
    }
    img.width = width();
    img.height = height();
    img.rgba.resize(size_t(img.width) * img.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                             img.width * 4) != 0) {
        engine_.log().error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    unfinished_ = false;  // reading it waited for it
    return img;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) const {
    PixelImage img = capture();
    bool ok = img.savePng(file);
    if (!ok) engine_.log().error("Renderer: cannot write " + file.string());
    return ok;
}

}  // namespace engine
