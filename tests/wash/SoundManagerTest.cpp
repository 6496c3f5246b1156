// The sound service's switches and slots.
#include "WashFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"

TEST_F(WashFixture, SecondPlaySoundLeavesALoopPlayingFromWhereItWas) {
    auto* sm = SoundManager::Instance();
    auto* hose = slot("WaterHose");
    sm->Play_Sound(hose);
    h.runFor(0.5);
    // Taken half a second into the loop: a restart by the second call would put the time back
    // below this value.
    float at = hose->time();
    sm->Play_Sound(hose);
    EXPECT_TRUE(hose->isPlaying());
    EXPECT_GE(hose->time(), at);
    EXPECT_EQ(hose->playbackCount(), 1);
}

TEST_F(WashFixture, StopSoundStopsEvenWithSoundOff) {
    auto* sm = SoundManager::Instance();
    auto* hose = slot("WaterHose");
    hose->play();  // a direct caller
    sm->SetSound(false);
    EXPECT_EQ(SoundManager::soundOn, 0);
    // The default passed is 1, so a setting that was never stored would read 1 and fail here.
    EXPECT_EQ(h.engine().prefs().getInt("SoundOn", 1), 0);
    EXPECT_TRUE(hose->mute());
    sm->Play_Sound(slot("Sponge"));
    EXPECT_FALSE(slot("Sponge")->isPlaying());
    sm->Stop_Sound(hose);
    EXPECT_FALSE(hose->isPlaying());
}

TEST_F(WashFixture, MusicFadesOverTenFramesAndKeepsItsVolume) {
    auto* music = slot("gameplayMusic");
    music->setVolume(1);
    music->play();
    SoundManager::Instance()->Stop_Music();
    int frames = 0;
    // The bound of 30 frames ends the loop, and fails the count below, if the music never stops.
    while (music->isPlaying() && frames < 30) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    // The fade must leave the volume at the 1 set above.
    EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(WashFixture, CarDriveStopsInTwoFrames) {
    auto* sm = SoundManager::Instance();
    sm->Play_CarDrive();
    ASSERT_TRUE(slot("CarDrive")->isPlaying());
    sm->Stop_CarDrive();
    h.step(2);
    EXPECT_FALSE(slot("CarDrive")->isPlaying());
}

TEST_F(WashFixture, ServiceSurvivesSceneLoadsAndKeepsTheFirstCopy) {
    auto* first = SoundManager::Instance();
    // SetUp has already loaded Gameplay once, so this is a second load, and a service that
    // replaced the first would change the pointer.
    h.load("Gameplay");
    h.step();
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(first->object().childCount(), 22);
}
