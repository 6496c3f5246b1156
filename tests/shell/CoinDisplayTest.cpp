// The coin display shared by the hub and the car selection, and the locks
// on the cars that let every car be chosen.
#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "wash/SelectCar.h"

// Score is written straight to the prefs here, so the test calls OnCheckCoiUpdate itself before it
// expects the text to go from 77 to 78.
TEST_F(ShellFixture, TheHubAndTheCarsShowTheBalanceAndItsChanges) {
    prefs().setInt("Score", 77);
    for (const char* screen : {"Main_Selection", "SelectCar"}) {
        ASSERT_TRUE(h.load(screen));
        h.step();
        auto* text = h.component<engine::Text>("CoinDisplay/Coin_Text");
        ASSERT_NE(text, nullptr) << screen;
        EXPECT_EQ(text->text, "77") << screen;
        // The instance has to be the component of the screen just loaded, because the update below
        // goes through it while the text was found by path.
        ASSERT_EQ(Coin_Update::instance.get(), h.component<Coin_Update>("CoinDisplay")) << screen;
        prefs().setInt("Score", 78);  // paid elsewhere (a reward video)
        Coin_Update::instance->OnCheckCoiUpdate();
        EXPECT_EQ(text->text, "78") << screen;
        // Back to 77, since the next screen's first check expects that balance again.
        prefs().setInt("Score", 77);
    }
    // This relies on SelectCar being last in the list above: its scene is still the loaded one.
    EXPECT_EQ(SelectCar::instance->total_star.get(),
              h.component<engine::Text>("CoinDisplay/Coin_Text"))
        << "the car selection writes the same display";
}

TEST_F(ShellFixture, EveryCarIsFreeTheLocksLetTheirButtonsWork) {
    ASSERT_TRUE(h.load("SelectCar"));
    h.step();
    for (int k = 1; k <= 22; ++k) {
        const std::string car = "Car" + std::to_string(k);
        EXPECT_EQ(h.find(car + "/Lock"), nullptr) << car;
        auto* button = h.component<engine::Button>(car);
        ASSERT_NE(button, nullptr) << car;
        EXPECT_TRUE(button->enabled()) << car;
    }
}
