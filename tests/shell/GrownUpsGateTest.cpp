// The grown-ups' gate: nothing leaves the game on a child's taps; the
// grown-up's answer opens the address, once.
#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/GrownUpsGate.h"

class Gate : public ShellFixture {
protected:
    GrownUpsGate* gate() { return h.component<GrownUpsGate>("GrownUpsGate"); }
    // The more-games link of the home screen's settings, which asks the gate.
    void askForMoreGames() {
        tap("SettingsPanel/Window/btnMoreGames");
        ASSERT_TRUE(active("GrownUpsGate"));
        h.step();
    }
    void key(char digit) { tap("GrownUpsGate/Window/Key" + std::string(1, digit)); }
    void SetUp() override {
        ASSERT_TRUE(h.load("Intro"));  // where the links live for the whole run
        ASSERT_TRUE(h.load("MainScene"));
        h.step();
        tap("btnSettings");
        h.runFor(0.5);
    }
};

TEST_F(Gate, RefusesWhatAChildWouldTap) {
    // What small fingers do: the same key again and again, the first key
    // twice, a number shown in the question, the dimmed space around it.
    enum class Try { SameKeyTwice, OneKeyThenAnother, TheFirstNumber, AnswerPlusOne, Backdrop };
    for (Try t : {Try::SameKeyTwice, Try::OneKeyThenAnother, Try::TheFirstNumber,
                  Try::AnswerPlusOne, Try::Backdrop}) {
        askForMoreGames();
        const int sum = gate()->first + gate()->second;
        const std::string right = std::to_string(sum);
        EXPECT_TRUE(gate()->question->text.find(GrownUpsGate::NumberWords(gate()->first)) !=
                    std::string::npos)
            << gate()->question->text;
        std::string taps;
        switch (t) {
            case Try::SameKeyTwice:
                taps = right[0] == '5' ? "44" : "55";
                break;
            case Try::OneKeyThenAnother:
                taps = right == "12" ? "21" : "12";
                break;
            case Try::TheFirstNumber:
                taps = std::to_string(gate()->first);
                break;
            case Try::AnswerPlusOne:
                taps = std::to_string(sum + 1);
                break;
            case Try::Backdrop:
                break;
        }
        ASSERT_NE(taps, right);
        for (char d : taps) key(d);
        if (t == Try::Backdrop) {
            h.tap({60, 60});
            h.tap({1860, 1020});
            EXPECT_TRUE(active("GrownUpsGate")) << "taps beside it do nothing";
            tap("GrownUpsGate/Window/btnClose");
        }
        EXPECT_FALSE(active("GrownUpsGate")) << taps;
        EXPECT_TRUE(e().services().openedURLs.empty()) << taps;
    }
}

TEST_F(Gate, TheGrownUpsAnswerOpensTheAddressOnce) {
    askForMoreGames();
    const std::string right = std::to_string(gate()->first + gate()->second);
    key(right[0]);
    EXPECT_EQ(gate()->answer->text, std::string(1, right[0]) + " _");
    EXPECT_TRUE(e().services().openedURLs.empty()) << "one digit is not an answer";
    key(right[1]);
    EXPECT_FALSE(active("GrownUpsGate"));
    ASSERT_EQ(e().services().openedURLs.size(), 1u);
    EXPECT_EQ(e().services().openedURLs[0], AssignAdIds_CB::instance->moreGames);

    // Asked again, it asks a new sum from the start.
    askForMoreGames();
    EXPECT_EQ(gate()->answer->text, "_ _");
    EXPECT_EQ(e().services().openedURLs.size(), 1u);
}

TEST_F(Gate, TheBackKeyClosesItAndNothingOpens) {
    askForMoreGames();
    h.key(engine::Key::Escape);
    h.step();
    EXPECT_FALSE(active("GrownUpsGate"));
    EXPECT_TRUE(active("SettingsPanel")) << "one press closes the top pop-up only";
    EXPECT_FALSE(e().quitRequested());
    EXPECT_TRUE(e().services().openedURLs.empty());
}

TEST(GrownUpsGateWords, NumbersAreWrittenInWords) {
    struct Case {
        int n;
        const char* words;
    };
    for (Case c : {Case{0, "zero"}, Case{7, "seven"}, Case{13, "thirteen"}, Case{20, "twenty"},
                   Case{42, "forty-two"}, Case{59, "fifty-nine"}, Case{99, "ninety-nine"}})
        EXPECT_EQ(GrownUpsGate::NumberWords(c.n), c.words);
}
