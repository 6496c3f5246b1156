// The executable as a user or a script meets it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/testing/Harness.h"

namespace {

struct GameRun {
    int code;
    std::string out;
};

GameRun runGame(const std::string& args) {
    std::string cmd = std::string(CARWASH_BINARY) + " " + args + " 2>&1";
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
        {"--car 22", "--car"},
    };
    for (const auto& c : cases) {
        GameRun r = runGame(c.args);
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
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

}  // namespace
