#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "content/scenes/Scenes.h"
#include "examples/Examples.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/DriverWarmup.h"
#include "platform/render/FirstFrameHeap.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlInput.h"
#include "platform/render/Sprite.h"
#include "robot/AutoPlayer.h"
#include "robot/BalloonPlayer.h"
#include "robot/DrivePlayer.h"
#include "robot/LaunchPlayer.h"
#include "robot/MonkeyPlayer.h"
#include "robot/PairsPlayer.h"
#include "wash/SelectCar.h"

namespace app {

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/carwash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/carwash";
    return ".carwash";
}

namespace {
// The end of the run the command line asked for.
bool runLimitsReached(const Options& o, engine::Engine& e, long long frames) {
    if (o.frames >= 0 && frames >= o.frames) return true;
    return o.seconds >= 0 && e.time().time >= o.seconds - 1e-9;
}
bool limitsReached(const Options& o, engine::Engine& e, long long frames) {
    return runLimitsReached(o, e, frames) || e.quitRequested();
}
// Whether the step about to run at the fixed frame time is the last one the
// limits allow (a quit the game asks for is not foreseen).
bool lastStep(const Options& o, engine::Engine& e, long long frames) {
    if (o.frames >= 0 && frames + 1 >= o.frames) return true;
    // As the step will count it: the frame's game time in single precision.
    const float dt = float(o.fixedDt) * e.time().timeScale;
    const double after = e.time().time + dt;
    return o.seconds >= 0 && after >= o.seconds - 1e-9;
}
}  // namespace

namespace {
// The game's own files in the data folder, which no output may replace.
bool isSavedData(const std::string& file, const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    if (file.empty()) return false;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(file, ec);
    if (ec || fs::weakly_canonical(dataDir, ec) != target.parent_path()) return false;
    return target.filename().string().rfind("prefs.sqlite3", 0) == 0;
}
}  // namespace

int run(const Options& o) {
    engine::EngineConfig config;
    config.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    std::error_code ec;
    if (std::filesystem::exists(config.dataDir, ec) &&
        !std::filesystem::is_directory(config.dataDir, ec)) {
        std::fprintf(stderr, "carwash: the data folder %s is not a folder\n",
                     config.dataDir.c_str());
        return 2;
    }
    // A folder that cannot be made ends the run here, not in a game that keeps nothing.
    if (std::filesystem::create_directories(config.dataDir, ec); ec) {
        std::fprintf(stderr, "carwash: cannot make the data folder %s: %s\n",
                     config.dataDir.c_str(), ec.message().c_str());
        return 2;
    }
    // The picture goes into a folder that is there: a mistyped path makes no new ones.
    if (const auto folder = std::filesystem::path(o.screenshot).parent_path();
        !o.screenshot.empty() && !folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "carwash: cannot write the screenshot %s: there is no folder %s\n",
                     o.screenshot.c_str(), folder.c_str());
        return 2;
    }
    for (const std::string* out : {&o.logFile, &o.screenshot})
        if (isSavedData(*out, config.dataDir)) {
            std::fprintf(stderr, "carwash: %s would overwrite the saved game; pick another file\n",
                         out->c_str());
            return 2;
        }
    // The display's GL driver loads on a thread while SDL's video starts and
    // the first scene is built; let go once the window's GL has it.
    std::unique_ptr<engine::DriverWarmup> driverWarmup;
    // The memory the window's first frame takes is faulted in on another.
    std::unique_ptr<engine::FirstFrameHeap> firstFrameHeap;
    if (!o.headless) {
        driverWarmup = engine::DriverWarmup::start();
        firstFrameHeap =
            engine::FirstFrameHeap::start(engine::FirstFrameHeap::forWindow(o.width, o.height));
    }
    config.seed = o.seedGiven ? o.seed : std::random_device{}();
    config.screenWidth = o.width;
    config.screenHeight = o.height;
    config.headless = o.headless;
    config.prefsMeanwhile = !o.headless;
    // Made before SDL's video starts, so that the store opens on its thread meanwhile.
    engine::Engine engine(config);
    if (!o.logFile.empty() && !engine.log().openFile(o.logFile)) {
        std::fprintf(stderr, "carwash: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }
    // A window nobody can see would run for ever: say so and stop.
    // Kept open for the window, which would otherwise open SDL's video a second time.
    if (!o.headless && !engine::Renderer::displayAvailable(true)) {
        std::fprintf(stderr,
                     "carwash: no display found; to run without a window, add --headless\n");
        return 1;
    }
    engine.services().launchBrowser = !o.headless;

    // A headless run draws only the frame it saves: nobody sees the others.
    // A window opens once the first scene is built, so that its pictures
    // decode on the workers while the window and its context are made.
    engine::Renderer& renderer =
        *engine::addStandardSubsystems(engine, {.renderer = true,
                                                .headless = o.headless,
                                                .fullscreen = o.fullscreen,
                                                .everyFrame = !o.headless,
                                                .windowLater = !o.headless});
    if (auto* reminders = engine.subsystem<engine::LocalNotifications>()) {
        reminders->showOnDesktop = !o.headless;
        reminders->title = "Car Wash";
        reminders->iconPath = engine::assetPath("art/ui/logo_bubbles.png");
    }

    content::registerScenes(engine);
    const std::vector<std::string> gameScenes = engine.scenes().sceneNames();
    examples::registerExamples(engine);
    if (o.car >= 0) {
        // As the car selection chooses: for the wash and for the drive.
        SelectCar::ActiveItemNo = o.car + 1;
        engine.prefs().setInt("selectv", o.car);
    }
    // A car given on the command line goes straight to the wash.
    const std::string first =
        !o.scene.empty() ? o.scene : (o.car >= 0 ? "Gameplay" : content::firstScene());
    if (o.autoplay) {
        // A drive started by name is a drive demo: its robot alone, up to the win menu's next.
        if (!first.starts_with("Level")) {
            LaunchPlayer::addTo(engine);
            AutoPlayer::addTo(engine);
            BalloonPlayer::addTo(engine);
            PairsPlayer::addTo(engine);
        }
        DrivePlayer::addTo(engine);
    }
    if (!engine.scenes().hasScene(first)) {
        std::fprintf(stderr, "carwash: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    engine.scenes().loadSceneNow(first);
    // A windowed run takes its first step before the window opens: the
    // pictures that step brings out (the notice a first start shows) then
    // decode on the workers while the window and its GL are made, and the
    // window's first frame is that step's.
    long long frames = 0;
    const bool stepBeforeWindow = !o.headless && o.monkey < 0 && !limitsReached(o, engine, frames);
    if (stepBeforeWindow) {
        engine.step(0.f);
        ++frames;
    }
    if (!o.headless && !renderer.openWindow()) {
        std::fprintf(stderr, "carwash: cannot open a window; to run without one, add --headless\n");
        return 1;
    }
    driverWarmup.reset();
    if (stepBeforeWindow) renderer.presentFrame();
    firstFrameHeap.reset();
    engine::SdlInput sdlInput(engine, &renderer);

    std::optional<MonkeyPlayer> monkey;
    if (o.monkey >= 0)
        monkey.emplace(engine, MonkeyOptions{.events = o.monkey,
                                             .seed = config.seed,
                                             .scenes = gameScenes,
                                             .firstScene = content::firstScene()});
    if (monkey) {
        // Its problems are printed; the game's own lines stay in the log file, if any.
        engine.log().setEchoToStderr(false);
        // A quit of the game's own is the monkey's to undo.
        while (!monkey->finished() && !runLimitsReached(o, engine, frames)) {
            sdlInput.pump();
            monkey->beforeFrame();
            engine.step(float(o.fixedDt));
            monkey->afterFrame();
            ++frames;
        }
    } else if (o.headless) {
        while (!limitsReached(o, engine, frames)) {
            sdlInput.pump();
            if (!o.screenshot.empty() && lastStep(o, engine, frames)) renderer.drawNextFrame();
            engine.step(float(o.fixedDt));
            ++frames;
        }
    } else {
        using clock = std::chrono::steady_clock;
        constexpr auto frame = std::chrono::microseconds(16667);
        auto last = clock::now();
        // A first step taken before the window had its frame just now.
        auto next = stepBeforeWindow ? last + frame : last;
        while (!limitsReached(o, engine, frames)) {
            std::this_thread::sleep_until(next);
            auto now = clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            sdlInput.pump();
            engine.step(std::min(dt, 0.1f));
            ++frames;
            next = now + frame;
        }
    }
    if (!o.screenshot.empty()) {
        // Windowed frames are gone once presented: draw the final state again
        // to read it. So does a headless run that the game itself ended.
        if (!o.headless || !renderer.hasFrame()) renderer.drawFrame();
        if (!renderer.saveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "carwash: cannot write the screenshot %s\n", o.screenshot.c_str());
            engine.shutdown();
            return 1;
        }
    }
    engine.shutdown();

    if (monkey) std::printf("%s\n", monkey->summary().c_str());
    if (o.printPrefs)
        for (const auto& [key, value] : engine.prefs().allSorted())
            std::printf("%s=%s\n", key.c_str(), value.c_str());
    return monkey && monkey->problems() > 0 ? 1 : 0;
}

}  // namespace app
