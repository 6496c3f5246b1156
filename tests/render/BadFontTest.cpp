// A font that is missing or cannot be read still gives text, in the default
// font, and says so once.
#include <fstream>

#include "RenderTestSupport.h"

using namespace rendertest;

TEST(BadFont, AMissingOrDamagedFontFallsBackToTheDefaultWithOneLine) {
    engine::testing::TempDir dir;
    const std::string damaged = (dir.path() / "Broken.ttf").string();
    std::ofstream(damaged, std::ios::binary) << "this is no font at all";
    const struct {
        std::string name;
        const char* said;
    } cases[] = {
        {"NoSuchFont", "Font not found: NoSuchFont"},
        {damaged, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h(options());
        auto* renderer = h.engine().subsystem<Renderer>();
        ASSERT_TRUE(renderer && renderer->ok());
        EXPECT_NE(renderer->font(c.name, 24), nullptr) << "the text still shows";
        EXPECT_NE(renderer->font(c.name, 24), nullptr);
        EXPECT_EQ(h.log().count(LogLevel::Warning), 1);
        EXPECT_TRUE(h.log().contains(c.said)) << h.log().captured().back().text;
    }
}
