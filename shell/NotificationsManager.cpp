/*
 * Chooses a text and a delay, then sends both to the notification service through bridge, which
 * logs an error and answers false when there is no service.
 */
#include "shell/NotificationsManager.h"

#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/Prefs.h"
#include "shell/Rate.h"

const char* const NotificationsManager::kReminderTexts[4] = {
    "Please, help me clean my car", "Help policeman and wash his car", "Car Wash today?",
    "Good day for Car Wash!"};

namespace {
bool bridge(engine::Engine& e, const char* method, const std::vector<engine::BridgeArg>& args) {
    auto* service = e.subsystem<engine::LocalNotifications>();
    if (!service) {
        e.log().error(std::string(method) + ": there is no notification service");
        return false;
    }
    return service->call(method, args);
}
}  // namespace

void NotificationsManager::start() {
    // In seconds: 86400 is one day, 172800 two. The first start keeps this day and the first text.
    int delay = 86400;
    std::string text = kReminderTexts[0];
    // Only the presence of the key tells a later start from the first; the stored time is not read
    // here.
    if (prefs().hasKey("LastTime")) {
        text = kReminderTexts[random().range(0, 4)];
        // A refused call ends this step; nothing else waits for the reminder.
        if (!CancelNottificationWithID(kReminderId)) return;
        delay = Rate::appStartedNumber == 1 ? 86400 : 172800;
    } else {
        prefs().setString("LastTime", engine().services().localTime().toText());
    }
    SetNottification(delay, "", text, kReminderId);
}

// The title is dropped: the service gets the delay as text, the message and the id, in that order.
bool NotificationsManager::SetNottification(int timeOffset, std::string, std::string message,
                                            int id) {
    return bridge(engine(), "SendNotification", {std::to_string(timeOffset), message, id});
}

bool NotificationsManager::CancelNottificationWithID(int id) {
    return bridge(engine(), "CancelNotification", {id});
}
