// A windowed start opens its window once the first scene is built and its
// first step taken, so that the scene's pictures decode meanwhile: its first
// frame must be the very picture of a start whose window opened first, on
// either renderer. The GL
// driver loads on a thread of its own meanwhile, on the display the window
// will open on, and a window made after it draws the same.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/DriverWarmup.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/VirtualDisplay.h"
#include "platform/ui/Text.h"

using namespace engine;
using engine::testing::ScopedEnv;

namespace {

struct Start {
    bool windowLater = false;
    bool software = false;
    bool headless = true;
    bool stepBeforeWindow = false;                 // as a windowed game starts
    std::function<void()> windowOpened = nullptr;  // right after the window opens
};

// The game's scenes at a small size, drawn by a renderer made so.
engine::testing::HarnessOptions gameAt480(Renderer*& renderer, RendererConfig config) {
    engine::testing::HarnessOptions o;
    o.width = 480;
    o.height = 270;
    o.setup = [&renderer, config](Engine& e) {
        addStandardSubsystems(e, {.renderer = false});
        renderer = &e.addSubsystem(std::make_unique<Renderer>(e, config));
        content::registerScenes(e);
    };
    return o;
}

// The first frame of the first scene, drawn at once after the first step
// (a windowed frame is read before it is presented). The step comes after
// the window opens, or before it, where it draws nothing.
PixelImage firstFrame(const Start& start) {
    Renderer* renderer = nullptr;
    engine::testing::Harness h(gameAt480(renderer, {.headless = start.headless,
                                                    .vsync = false,
                                                    .forceSoftware = start.software,
                                                    .everyFrame = false,
                                                    .openWindowLater = start.windowLater}));
    EXPECT_TRUE(h.load(content::firstScene()));
    // The words of the notice, made in the step before the window and not again.
    std::vector<std::pair<Text*, int>> texts;
    if (start.stepBeforeWindow) {
        h.step();
        EXPECT_EQ(renderer->framesDrawn(), 0u);
        for (Text* t : h.engine().scene().findObjectsOfType<Text>())
            texts.emplace_back(t, t->renderCount());
        EXPECT_GE(texts.size(), 3u);
        for (auto [text, made] : texts) EXPECT_EQ(made, 1) << text->text;
    }
    if (start.windowLater) {
        EXPECT_TRUE(renderer->openWindow());
    }
    if (start.windowOpened) start.windowOpened();
    if (!start.stepBeforeWindow) h.step();
    renderer->drawFrame();
    for (auto [text, made] : texts) EXPECT_EQ(text->renderCount(), made) << text->text;
    return renderer->capture();
}

// The first screen's pictures, not a cleared frame: sky, hills, the notice.
size_t colourCount(const PixelImage& frame) {
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height; y += 5)
        for (int x = 0; x < frame.width; x += 5) {
            const Color c = frame.at(x, y);
            colours.insert(uint32_t(c.r * 15) << 8 | uint32_t(c.g * 15) << 4 | uint32_t(c.b * 15));
        }
    return colours.size();
}

// Whether a library whose file name holds part is loaded in this process.
bool loaded(const char* part) {
    std::pair<const char*, bool> search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<std::pair<const char*, bool>*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->first)) s->second = true;
            return 0;
        },
        &search);
    return search.second;
}

}  // namespace

TEST(FirstFrame, AWindowOpenedAfterTheFirstSceneShowsTheSamePictures) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "OpenGL");
        const PixelImage reference = firstFrame({.software = software});
        const PixelImage later = firstFrame({.windowLater = true, .software = software});
        const PixelImage stepFirst =
            firstFrame({.windowLater = true, .software = software, .stepBeforeWindow = true});
        ASSERT_FALSE(reference.empty());
        ASSERT_FALSE(later.empty());
        EXPECT_GT(colourCount(later), 40u);
        EXPECT_TRUE(later.rgba == reference.rgba) << "the first frames differ";
        EXPECT_TRUE(stepFirst.rgba == reference.rgba)
            << "the first step taken before the window shows another frame";
    }
}

// Before the window the words of the first screen are made on the renderer's
// text thread, while the window opens: the step does not wait for the fonts.
TEST(FirstFrame, TheStepBeforeTheWindowLeavesItsTextsToTheTextThread) {
    Renderer* renderer = nullptr;
    engine::testing::Harness h(gameAt480(
        renderer,
        {.headless = true, .vsync = false, .everyFrame = false, .openWindowLater = true}));
    ASSERT_TRUE(h.load(content::firstScene()));
    // Another thread holds the fonts until the step is over; a step that
    // waited for them would be let go only when the thread gives up.
    std::promise<void> stepped, holding;
    bool gaveUp = false;
    std::thread holder([&] {
        std::lock_guard fonts(renderer->fontsInUse());
        holding.set_value();
        gaveUp =
            stepped.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::timeout;
    });
    holding.get_future().wait();
    h.step();
    stepped.set_value();
    holder.join();
    EXPECT_FALSE(gaveUp) << "the step made its texts itself";
    ASSERT_TRUE(renderer->openWindow());
    renderer->drawFrame();
    const auto texts = h.engine().scene().findObjectsOfType<Text>();
    EXPECT_GE(texts.size(), 3u);
    for (Text* t : texts) {
        EXPECT_EQ(t->renderCount(), 1) << t->text;
        EXPECT_GT(t->renderedSize().x, 0) << t->text << " is not in the frame";
    }
}

// The first frame uploads the screen's pictures as it draws them: the GPU is
// handed each screenful drawn before the next upload, and draws it meanwhile.
// Frames with nothing new to upload go to the GPU whole.
TEST(FirstFrame, HandsTheGpuWhatItHasDrawnBeforeEachNewUpload) {
    Renderer* renderer = nullptr;
    engine::testing::Harness h(
        gameAt480(renderer, {.headless = true, .vsync = false, .everyFrame = true}));
    ASSERT_TRUE(h.load(content::firstScene()));
    h.step();
    const uint64_t first = renderer->handOvers();
    EXPECT_GE(first, 1u) << "the first frame went to the GPU in one piece";
    for (int i = 0; i < 3; ++i) h.step();
    const uint64_t later = renderer->handOvers();
    for (int i = 0; i < 30; ++i) h.step();
    EXPECT_EQ(renderer->handOvers(), later) << "frames that upload nothing were split";
}

TEST(DriverWarmup, StartsOnlyWhereTheWindowWillBeOnAnXDisplay) {
    struct Case {
        const char* display;
        const char* videoDriver;
        bool starts;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {"", nullptr, false},
        {":97531", "offscreen", false},  // SDL is asked for another driver
        {":97531", "wayland", false},
        {":97531", "x11", true},  // nobody answers there: it starts and finds nothing
        {":97531", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(none)") +
                     " SDL_VIDEODRIVER=" + (c.videoDriver ? c.videoDriver : "(none)"));
        ScopedEnv display("DISPLAY", c.display), driver("SDL_VIDEODRIVER", c.videoDriver);
        auto warmup = DriverWarmup::start();
        EXPECT_EQ(warmup != nullptr, c.starts);
        if (warmup) {
            EXPECT_FALSE(warmup->finished());
        }
    }
}

// The vendor's name comes from outside the game (the display server, or the
// user's setting): one that would lead elsewhere as a path loads nothing.
TEST(DriverWarmup, TakesAVendorForANameNeverAPath) {
    engine::testing::VirtualDisplay server;
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    Dl_info gl{};
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(mesa && dladdr(dlsym(mesa, "__glx_Main"), &gl) && gl.dli_fname);
    // "libGLX_" + "x/../elsewhere" + ".so.0" would open elsewhere.so.0 here.
    engine::testing::TempDir here;
    std::filesystem::create_directory(here.path() / "libGLX_x");
    std::filesystem::create_symlink(gl.dli_fname, here.path() / "elsewhere.so.0");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    ScopedEnv display("DISPLAY", server.name().c_str()), driver("SDL_VIDEODRIVER", nullptr),
        vendor("__GLX_VENDOR_LIBRARY_NAME", "x/../elsewhere");
    auto warmup = DriverWarmup::start();
    ASSERT_TRUE(warmup);
    EXPECT_FALSE(warmup->finished());
    warmup.reset();
    std::filesystem::current_path(cwd);
    dlclose(mesa);
}

TEST(DriverWarmup, LoadsTheDisplaysGlBeforeAnyWindowAndTheWindowDrawsAfterIt) {
    engine::testing::VirtualDisplay server;
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.name().c_str()), driver("SDL_VIDEODRIVER", nullptr),
        bus("DBUS_SESSION_BUS_ADDRESS", engine::testing::VirtualDisplay::kNoSessionBus);
    ASSERT_FALSE(loaded("libGLX_")) << "a window's GL was in before the warm-up";
    // A headless frame drawn earlier in this process brings the driver's code too.
    const bool driverBefore = loaded("_dri.so");

    auto warmup = DriverWarmup::start();
    ASSERT_TRUE(warmup);
    EXPECT_TRUE(warmup->finished());
    EXPECT_TRUE(loaded("libGLX_")) << "the display's GL vendor library, before any window";
    if (!driverBefore) {
        EXPECT_TRUE(loaded("_dri.so")) << "and its driver's code (the display's GL is Mesa's)";
    }

    // The first screen in a window on that display, its first step taken
    // before the window and the warm-up let go once the window is up, as
    // the game does.
    const PixelImage frame = firstFrame(
        {.windowLater = true, .headless = false, .stepBeforeWindow = true, .windowOpened = [&] {
             warmup.reset();
         }});
    ASSERT_FALSE(frame.empty());
    EXPECT_GT(colourCount(frame), 40u) << "the notice over the sky and hills, not a cleared window";
}
