// The rate menu reached from the hub's rate popup: stars light up to the
// tapped one, only four or five open the store page (after the grown-ups'
// gate), and only the first tap counts.
#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "shell/AssignAdIds_CB.h"

class RateMenu : public ShellFixture {
protected:
    static constexpr const char* kStars =
        "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder";

    void openFromTheHub() {
        prefs().setInt("pop", 7);  // the eighth visit, not rated yet
        prefs().setInt("rate", 0);
        rewardTakenToday();
        ASSERT_TRUE(h.load("Intro"));  // where the links live for the whole run
        ASSERT_TRUE(h.load("Main_Selection"));
        h.runFor(0.5);
        ASSERT_TRUE(active("RateUs"));
        tap("RateUs/Window/btnRate");
        h.runFor(0.5);  // it has popped in
        ASSERT_TRUE(active("PopUpRate"));
        EXPECT_FALSE(active("RateUs"));
    }
    void tapStar(int i) { tap(std::string(kStars) + "/StarBG" + std::to_string(i)); }
    int litStars() {
        int lit = 0;
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            auto* image =
                h.component<engine::Image>(std::string(kStars) + "/StarBG" + n + "/Star" + n);
            EXPECT_NE(image, nullptr) << i;
            if (image && image->enabled()) lit = i == lit + 1 ? i : -1;  // -1: not from 1 up
        }
        return lit;
    }
    bool gateOpen() { return active("GrownUpsGate"); }
};

TEST_F(RateMenu, LowStarsOpenNothingHighStarsOpenTheStorePageOnceAfterTheGate) {
    struct Case {
        int star;
        bool store;
    };
    for (Case c : {Case{2, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        h.restart();
        openFromTheHub();
        EXPECT_EQ(litStars(), 0);
        tapStar(c.star);
        EXPECT_EQ(litStars(), c.star) << c.star;
        tapStar(5);  // a second tap is ignored
        EXPECT_EQ(litStars(), c.star) << c.star;
        EXPECT_EQ(gateOpen(), c.store) << c.star;
        EXPECT_TRUE(e().services().openedURLs.empty()) << "nothing before a grown-up answers";
        if (c.store) answerGate();
        h.runFor(1.2);
        const auto& urls = e().services().openedURLs;
        ASSERT_EQ(urls.size(), c.store ? 1u : 0u) << c.star;
        if (c.store) {
            EXPECT_EQ(urls[0], AssignAdIds_CB::instance->rates_us);
        }
        EXPECT_EQ(prefs().getInt("rate"), c.store ? 1 : 0) << c.star;
        EXPECT_TRUE(active("PopUpRate")) << "the menu stays until it is closed";
    }
}

TEST_F(RateMenu, ClosesByItsOwnButton) {
    openFromTheHub();
    tap("PopUpRate/AnimationHolder/Body/btnClose");
    EXPECT_FALSE(active("PopUpRate"));
    EXPECT_TRUE(e().services().openedURLs.empty());
}
