#pragma once
// Draws the frame. A subsystem: the app adds it once; every frame, after all
// late updates, it clears to the main camera's background, draws the world
// drawables back to front through the main camera, then the screen-space
// overlays. Windowed runs open a resizable SDL window with the hardware
// renderer (the app opens it once the first scene is built: openWindowLater);
// headless runs use SDL's offscreen video driver with the OpenGL renderer
// (Mesa's llvmpipe) and the software renderer only as a fallback. Without any
// video the Renderer stays inert (ok() is false) and draws nothing.
//
// The frame is kept until the end of the frame, so capture() from an
// EndOfFrame sequence reads what was drawn; headless frames are never
// presented and stay readable after the step too. Windowed frames are shown
// in endOfFrame; the app draws once more before a screenshot at exit.
//
// A renderer made with everyFrame off draws only the frames it is asked
// for: drawNextFrame() before a step draws that step's frame at the usual
// point, drawFrame() draws at once. Every other frame runs the same (physics,
// animation, sound, input), and goes through the drawables dry (see
// RenderContext), so what they keep while drawing (a canvas's layout, a
// text's glyphs) is the same as if every frame had been drawn, and so is the
// next frame drawn. Headless runs that read a few frames (tests, a
// screenshot at exit) draw only those.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Subsystem.h"
#include "platform/WorkerPool.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;
class Drawable;
class Engine;
class RenderContext;
class Sprite;
class StencilMask;
class Texture;
struct SpriteOptions;

struct RendererConfig {
    bool headless = true;
    bool fullscreen = false;
    bool vsync = true;           // windowed only
    bool forceSoftware = false;  // tests of the fallback path
    bool everyFrame = true;      // off: only the frames asked for are drawn
    // The window waits for openWindow(): pictures asked for before it decode
    // on the workers while it opens (a first scene built in the meantime).
    bool openWindowLater = false;
    std::string title = "Car Wash";
};

// A frame read back from the GPU: 8-bit RGBA rows, top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
    // Pixel at frame coordinates with the origin at the bottom left.
    Color at(int x, int y) const;
    bool savePng(const std::filesystem::path& file) const;  // RGB, no alpha
};

// What a worker hands back: the picture's RGBA rows, premultiplied when the
// renderer blends so, or why there are none.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Texture::Coverage coverage;
    std::string error;
};

class Renderer : public Subsystem {
public:
    // Logged once, when a windowed run shows its first frame.
    static constexpr const char* kFirstFrameLine = "First frame on screen";

    Renderer(Engine& engine, RendererConfig config = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Whether a window can be shown here: a display to connect to, and a
    // video driver for it other than the invisible ones SDL falls back to.
    // Asks without keeping SDL's video open, unless keepOpen: then a yes
    // leaves it open for the next renderer to take over, as opening it
    // again costs about as much as the asking.
    static bool displayAvailable(bool keepOpen = false);
    // Opens the window of a renderer made with openWindowLater (once; the
    // constructor does it otherwise). False when there is none: ok() says so.
    bool openWindow();

    bool ok() const { return renderer_ != nullptr; }
    // Made with openWindowLater and the window not yet asked for: pictures
    // asked for now are decoded for it.
    bool windowToCome() const { return !renderer_ && !windowTried_; }
    const std::string& backendName() const { return backend_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    Engine& engine() const { return engine_; }
    int width() const;
    int height() const;
    // The window changed size (or the app asks for a new one): the frame follows.
    void resize(int width, int height);

    // Drawables (usually through Drawable::attachTo / detach).
    void add(Drawable& d);
    void remove(Drawable& d);
    int drawableCount() const { return int(drawables_.size()); }

    SortingLayers& sortingLayers() { return layers_; }
    const SortingLayers& sortingLayers() const { return layers_; }

    // Shared textures and sprites, loaded once per asset name.
    std::shared_ptr<Texture> texture(std::string_view assetName);
    std::shared_ptr<Sprite> sprite(std::string_view assetName, const SpriteOptions& options);
    // The asset's texture is in memory: loaded, and still held by something.
    bool holdsTexture(std::string_view assetName) const;
    // A texture from straight-alpha RGBA pixels (text, generated pictures),
    // uploaded at once; without a window, one that knows only its size.
    std::shared_ptr<Texture> makeTexture(std::string name, int width, int height,
                                         const uint8_t* rgba, int pitch);
    // One white pixel, for solid shapes batched with textured ones.
    const Texture* whiteTexture() const { return white_.get(); }
    // What the frame has drawn so far goes to the GPU, which starts on it
    // while the frame goes on.
    void handOver();
    uint64_t handOvers() const { return handOvers_; }

    // Fonts by file name or family ("ComicNeue-Bold", "DejaVuSans"), at a pixel size.
    TTF_Font* font(std::string_view name, int pixelSize);
    // SDL2_ttf's fonts serve one thread at a time: whoever uses one holds this.
    std::recursive_mutex& fontsInUse() { return fontsInUse_; }
    // Runs a job on the renderer's text thread (one thread, jobs in turn),
    // which the renderer waits for when it goes.
    void makeTextMeanwhile(std::function<void()> job);

    // Draws the frame now (the subsystem hook calls it once per frame, or
    // only when asked when everyFrame is off).
    void drawFrame();
    // The next step's frame is drawn, at its usual point after the late updates.
    void drawNextFrame() { nextFrameAsked_ = true; }
    // Draws and shows the last step's frame now: a step taken before the
    // window opened drew nothing.
    void presentFrame() {
        drawFrame();
        endOfFrame();
    }
    // The engine's current frame has been drawn, so capture() can read it.
    bool hasFrame() const;
    // Reads the frame drawn in the current frame of the engine (by the step
    // just run, or by drawFrame since); empty, with an error logged, when
    // this frame was not drawn.
    PixelImage capture() const;
    // Waits until the GPU has finished the frame (for timing it, and so that
    // a headless driver's queue does not grow).
    void finish() const;
    bool saveScreenshot(const std::filesystem::path& file) const;

    // Figures of the last frame.
    int lastDrawCalls() const { return lastDrawCalls_; }
    int lastDrawnCount() const { return lastDrawn_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    void afterLateUpdate() override;
    void endOfFrame() override;
    // Forgets the pictures gone with the scene that went.
    void onSceneLoaded() override;

    // Blend modes for premultiplied textures.
    int premultipliedBlend() const { return premultipliedBlend_; }
    int additiveBlend() const { return additiveBlend_; }
    bool premultipliedSupported() const { return premultipliedOk_; }
    int maskBlend() const { return maskBlend_; }
    // Offscreen layers (for shaped masks) need render targets and custom blending.
    bool layersSupported() const { return premultipliedOk_ && targetsOk_; }
    // A render-target texture of at least w x h for a layer at this nesting depth.
    SDL_Texture* layerTexture(int depth, int w, int h);
    // Shaped masks in the frame's stencil buffer; null where there is none.
    StencilMask* stencilMask() const { return stencil_.get(); }

private:
    bool createWindowAndRenderer();
    void fitToDisplay(int& width, int& height) const;
    struct Entry {
        Drawable* d;
        int layer;
        float depth;
    };
    // What would be drawn now, world and overlay, each back to front.
    void collect(const Camera* cam, std::vector<Entry>& world, std::vector<Entry>& overlay) const;
    // Draws every drawable through ctx; the number drawn.
    int drawAll(RenderContext& ctx);
    void followScreenSize();
    std::shared_ptr<Texture> loadTexture(std::string_view assetName);
    // Sets the texture's pixels to be decoded from file and uploaded.
    void armUpload(const std::shared_ptr<Texture>& tex, const std::string& file);
    // A GPU texture from pixels already premultiplied as the blend mode wants.
    SDL_Texture* upload(const std::string& name, int w, int h, const uint8_t* rgba, int pitch);
    // A plain patch drawn where a picture is missing or does not decode, so
    // the screen shows something is there instead of a hole.
    SDL_Texture* uploadPlaceholder(const std::string& name);
    void (*glFlush_)() = nullptr;
    uint64_t handOvers_ = 0;
    // A texture's straight-alpha pixels, as this window blends them.
    SDL_Texture* uploadStraight(Texture& tex, const uint8_t* rgba, int pitch);
    // Uploads the pictures whose decode has finished, within a small budget.
    void uploadReady();

    Engine& engine_;
    RendererConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string backend_ = "none";
    bool ownsVideo_ = false;
    bool windowTried_ = false;
    // The display check left SDL's video open for us.
    inline static bool videoKept_ = false;
    bool ttf_ = false, ttfTried_ = false;
    int premultipliedBlend_ = 0;
    int additiveBlend_ = 0;
    bool premultipliedOk_ = false;
    int maskBlend_ = 0;
    bool targetsOk_ = false;
    std::vector<SDL_Texture*> layerTextures_;
    std::unique_ptr<StencilMask> stencil_;
    bool frameReady_ = false;          // drawn and not yet shown
    mutable bool unfinished_ = false;  // drawn and not yet waited for
    bool nextFrameAsked_ = false;
    long long drawnInFrame_ = -1;  // the engine frame whose picture is in the frame
    SortingLayers layers_;
    std::vector<Drawable*> drawables_;
    uint64_t nextSequence_ = 1;
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::shared_ptr<Texture> white_;
    int lastDrawCalls_ = 0;
    int lastDrawn_ = 0;
    uint64_t framesDrawn_ = 0;
    bool shownOne_ = false;
    struct PendingUpload {
        std::weak_ptr<Texture> texture;
        // Emptied once uploaded, so that the pixels go at once.
        std::shared_ptr<std::shared_future<DecodedPicture>> decode;
    };
    std::vector<PendingUpload> uploading_;
    std::unique_ptr<WorkerPool> decoder_;
    std::unique_ptr<WorkerPool> textThread_;
    std::recursive_mutex fontsInUse_;
};

}  // namespace engine
