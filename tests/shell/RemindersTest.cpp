// Reminders: the first start asks for one a day later and remembers when it
// began; later starts replace it with one of four texts two days later. The
// platform's notification service keeps the one pending reminder in the
// data folder, and a refused call never stops the rest of the start.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/Scene.h"
#include "shell/NotificationsManager.h"

using engine::DateTime;
using engine::LocalNotifications;
using engine::Reminder;

namespace {
// Runs the start of the app under a clock the tests set by hand, and checks which reminder the
// notification service then holds. The stored LastTime decides the path: without it a start sends
// a reminder for the next day, with it a start cancels the old one and sends another two days
// ahead. The pending reminder lives in a file in the data folder, so it outlasts a restart of the
// harness. The service is also called directly, to pin down which calls it refuses.
const DateTime kNow{2025, 12, 30, 18, 20, 5};

// Reports through a pointer that its start was reached. The pointer must be set before the first
// frame and its target must outlive the scene, since start writes through it unchecked.
class StartMarker : public engine::Behaviour<StartMarker> {
public:
    bool* started = nullptr;
    void start() override { *started = true; }
};
}  // namespace

class Reminders : public ShellFixture {
protected:
    void SetUp() override { setClock(kNow); }
    void setClock(DateTime t) {
        // The time is captured by value, so the clock stands still until it is set again, however
        // many frames run.
        e().services().localClock = [t] { return t; };
    }
    LocalNotifications& service() { return *e().subsystem<LocalNotifications>(); }
    // The splash screen, where each start asks for its reminder.
    void start() {
        ASSERT_TRUE(h.load("Splash"));
        h.step();
    }
};

TEST_F(Reminders, TheFirstStartRemindsADayLaterAndRemembersWhen) {
    start();
    EXPECT_EQ(service().pending(),
              (Reminder{11223380, {2025, 12, 31, 18, 20, 5}, "Please, help me clean my car"}));
    EXPECT_EQ(prefs().getString("LastTime"), kNow.toText());
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "reminder.txt"));
}

TEST_F(Reminders, LaterStartsReplaceItWithOneOfFourTwoDaysOn) {
    start();
    for (int later = 0; later < 3; ++later) {
        h.restart();
        // The three starts fall on 3, 4 and 5 January, so the due dates checked below are 5, 6 and
        // 7 January at the same hour.
        const DateTime now{2026, 1, 3 + later, 9, 0, 0};
        setClock(now);
        // Checked after the restart but before the new start, so the reminder can only have come
        // from the file.
        ASSERT_TRUE(service().pending()) << "kept in the data folder across runs";
        h.log().clearCaptured();
        start();
        EXPECT_TRUE(h.log().contains("reminder 11223380 cancelled"));
        const auto& r = service().pending();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->id, 11223380);
        EXPECT_EQ(r->due, (DateTime{2026, 1, 5 + later, 9, 0, 0}));
        const auto& texts = NotificationsManager::kReminderTexts;
        // The text is drawn from a set, so the test accepts any member and does not depend on
        // which one came up.
        EXPECT_NE(std::find(std::begin(texts), std::end(texts), r->text), std::end(texts))
            << r->text;
        EXPECT_EQ(prefs().getString("LastTime"), kNow.toText()) << "only the first start is kept";
    }
}

TEST(RemindersWithoutService, ARefusedCallEndsOnlyTheReminderStep) {
    // An engine with no notification service: every call is refused.
    engine::testing::Harness bare;
    bool laterStarted = false;
    auto screen = [&](engine::Engine& e) {
        e.scene().createObject("NotificationsManager").addComponent<NotificationsManager>();
        // Created after the manager, so the flag tells whether the start of the remaining objects
        // went on past the refused call.
        e.scene().createObject("Later").addComponent<StartMarker>().started = &laterStarted;
    };
    bare.build(screen);
    bare.step();
    EXPECT_TRUE(bare.log().contains("SendNotification: there is no notification service"));
    // The time is stored although the reminder was refused, and this is what makes the next build
    // count as a later start.
    EXPECT_TRUE(bare.engine().prefs().hasKey("LastTime"));
    EXPECT_TRUE(laterStarted);

    // A later start: the refused cancel ends the step before anything is sent.
    laterStarted = false;
    bare.log().clearCaptured();
    // The same engine is used without a restart, so LastTime is still there and the manager begins
    // with the cancel.
    bare.build(screen);
    bare.step();
    EXPECT_TRUE(bare.log().contains("CancelNotification: there is no notification service"));
    EXPECT_FALSE(bare.log().contains("SendNotification"));
    EXPECT_TRUE(laterStarted);
}

TEST_F(Reminders, TheServiceKeepsOneReminderAndRefusesCallsThatDoNotFit) {
    LocalNotifications& s = service();
    // The arguments are the delay in seconds as text, the message and a whole number as id. The
    // second call replaces the first: 120 s after 18:20:05 is 18:22:05. Its line break becomes a
    // space, because the file gives each field a line of its own.
    EXPECT_TRUE(s.call("SendNotification", {std::string("60"), std::string("Wash?"), 7}));
    EXPECT_TRUE(s.call("SendNotification", {std::string("120"), std::string("Line\nbreak"), 8}));
    EXPECT_EQ(s.pending(), (Reminder{8, {2025, 12, 30, 18, 22, 5}, "Line break"}))
        << "one pending reminder, kept on one line";

    // In order: a negative delay, a delay that is no number, a missing id, a delay passed as a
    // number and not as text, an id passed as text, and a method the service does not have.
    const std::vector<std::pair<std::string, std::vector<engine::BridgeArg>>> refused = {
        {"SendNotification", {std::string("-5"), std::string("x"), 1}},
        {"SendNotification", {std::string("soon"), std::string("x"), 1}},
        {"SendNotification", {std::string("60"), std::string("x")}},
        {"SendNotification", {60, std::string("x"), 1}},
        {"CancelNotification", {std::string("8")}},
        {"Vibrate", {}},
    };
    for (const auto& [method, args] : refused) EXPECT_FALSE(s.call(method, args)) << method;
    EXPECT_EQ(s.pending()->id, 8) << "a refused call changes nothing";

    EXPECT_TRUE(s.call("CancelNotification", {7}));
    EXPECT_TRUE(s.pending()) << "another id leaves it";
    h.runFor(1.5);  // due at 18:22:05, the clock says 18:20:05
    // Moves the clock past the due time of 18:22:05, so the frames that follow run with an overdue
    // reminder.
    setClock({2025, 12, 30, 18, 23, 0});
    h.runFor(1.5);
    EXPECT_TRUE(s.pending()) << "a test run shows nothing, it only keeps it";
    EXPECT_TRUE(s.call("CancelNotification", {8}));
    EXPECT_FALSE(s.pending());
    EXPECT_FALSE(std::filesystem::exists(s.file()));
}

TEST_F(Reminders, AnUnreadableReminderFileIsDropped) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the restart reads it. The second line is where a date belongs.
    std::ofstream(h.dataDir() / "reminder.txt") << "11223380\nnot a date\nhello\n";
    h.restart();
    EXPECT_FALSE(service().pending());
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "reminder.txt"));
}
