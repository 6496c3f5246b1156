// The executable as a user or a script meets it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/VirtualDisplay.h"

namespace {

struct GameRun {
    int code;
    std::string out;
};

// prefix: a command that runs the game (env changes, a time limit).
GameRun runGame(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + std::string(CARWASH_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, BadInputExitsNonZeroWithOneClearLine) {
    struct Case {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--scene NoSuchScene --headless", "NoSuchScene"},
        {"--bogus", "--bogus"},
        {"--seed", "--seed"},
        {"--frames ten", "ten"},
        {"--fixed-dt 0", "--fixed-dt"},
        {"--fixed-dt 1e-300", "--fixed-dt"},
        {"--car 22", "--car"},
        {"--car -1", "--car"},
        {"--frames -5", "--frames"},
        {"--seconds nan", "nan"},
        {"--seconds inf", "inf"},
        {"--seconds 1e999", "1e999"},
        {"--seconds -2", "--seconds"},
        {"--seconds 1e300", "--seconds"},
        {"--size 16384x16384", "--size"},
        {"--size 1280x", "--size"},
        {"--seed -3", "-3"},
        {"--data-dir --headless", "--data-dir"},
        {"--log", "--log"},
        {"--monkey -1", "--monkey"},
        {"--monkey lots", "lots"},
        {"--headless --frames 1 --screenshot /nonexistent-folder/shot.png", "shot.png"},
    };
    engine::testing::TempDir data;
    const std::string file = (data.path() / "plain-file").string();
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string dataDir = "--headless --frames 1 --data-dir " + data.path().string();
    const std::string asFolder = "--headless --frames 1 --data-dir " + file;
    const std::string onStore = dataDir + " --log " + (data.path() / "prefs.sqlite3").string();
    const std::string shotOnStore =
        dataDir + " --screenshot " + (data.path() / "prefs.sqlite3-wal").string();
    // Longer than any path the system takes.
    const std::string longDir = dataDir + "/" + std::string(5000, 'd');
    const Case more[] = {
        {asFolder.c_str(), "plain-file"},
        {longDir.c_str(), "ddd"},
        {onStore.c_str(), "overwrite"},
        {shotOnStore.c_str(), "overwrite"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(more), std::end(more));
    for (const auto& c : all) {
        GameRun r = runGame(c.args);
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
    }
}

// Without a display a window would run unseen for ever; the game stops at once.
TEST(CommandLine, NoDisplayWithoutHeadlessSaysSoInOneLineAndExits) {
    engine::testing::TempDir data;
    GameRun r = runGame("--frames 600 --data-dir " + data.path().string(),
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 ");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.code, 124) << "it ran until the timeout";
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

// A windowed start on a display: the GL driver loads on its own thread
// meanwhile, the first frame shows, and the game quits cleanly. Each start
// has a display server of its own with no other client, as a kiosk's has:
// such a server starts over when its last client leaves, so the game must
// never leave it empty on the way to its window (it did, one start in six).
TEST(CommandLine, AWindowedStartShowsItsFirstFrameAndQuitsCleanly) {
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        engine::testing::VirtualDisplay server;
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        engine::testing::TempDir data;
        GameRun r = runGame("--frames 3 --data-dir " + data.path().string(),
                            "env -u SDL_VIDEODRIVER DISPLAY=" + server.name() +
                                " DBUS_SESSION_BUS_ADDRESS=" +
                                engine::testing::VirtualDisplay::kNoSessionBus + " timeout 60 ");
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(engine::Renderer::kFirstFrameLine), std::string::npos) << r.out;
    }
}

TEST(CommandLine, HeadlessRunPrintsStoredKeysSortedAtExit) {
    engine::testing::TempDir dir;
    {
        engine::Log log;
        log.setEchoToStderr(false);
        engine::Prefs prefs((dir.path() / "prefs.sqlite3").string(), log);
        prefs.setInt("b", 2);
        prefs.setString("a", "x");
        prefs.setFloat("c", 0.74f);
        prefs.flush();
    }
    GameRun r =
        runGame("--headless --seconds 0.5 --data-dir " + dir.path().string() + " --print-prefs");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("a=x\nb=2\nc=0.74\n"), std::string::npos) << r.out;
}

TEST(CommandLine, OptionsParseEveryFlag) {
    std::string error;
    auto o = app::parseOptions(
        {"--headless", "--data-dir", "D",         "--scene",       "Gameplay", "--seed",
         "7",          "--frames",   "10",        "--seconds",     "2.5",      "--fixed-dt",
         "0.02",       "--log",      "L",         "--print-prefs", "--size",   "1280x720",
         "--car",      "3",          "--autoplay"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->printPrefs && o->autoplay && o->seedGiven);
    EXPECT_EQ(o->dataDir, "D");
    EXPECT_EQ(o->scene, "Gameplay");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 10);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_DOUBLE_EQ(o->fixedDt, 0.02);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_EQ(o->car, 3);
}

TEST(CommandLine, EngineFlushesTheStoreWhenItQuits) {
    engine::testing::Harness h;
    h.build([](engine::Engine&) {});
    h.engine().prefs().setInt("Score", 12);
    h.restart();
    EXPECT_EQ(h.engine().prefs().getInt("Score"), 12);
}

// A windowed run opens the store on a thread of its own while its window
// opens: the store reads and keeps the same, used at once or never.
TEST(CommandLine, AStoreOpenedMeanwhileReadsAndKeepsTheSame) {
    engine::testing::TempDir dir;
    for (int run = 0; run < 3; ++run) {
        engine::Engine e({.dataDir = dir.path(), .prefsMeanwhile = true});
        EXPECT_EQ(e.prefs().getInt("Score"), run * 5);
        e.prefs().addInt("Score", 5);
    }
    { engine::Engine unused({.dataDir = dir.path(), .prefsMeanwhile = true}); }
    engine::Engine e({.dataDir = dir.path()});
    EXPECT_EQ(e.prefs().getInt("Score"), 15);
}

}  // namespace
