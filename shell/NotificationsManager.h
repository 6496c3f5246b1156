#pragma once
// Keeps one local reminder pending: on the first start a reminder a day
// later, on later starts one of four reminders two days later, replacing the
// pending one. The platform's notification service shows it.
#include <string>

#include "platform/Component.h"

class NotificationsManager : public engine::Behaviour<NotificationsManager> {
public:
    static constexpr int kReminderId = 11223380;  // the one reminder the game keeps
    static const char* const kReminderTexts[4];

    void start() override;
    // Each is false when the notification service refused the call.
    bool SetNottification(int timeOffset, std::string title, std::string message, int id);
    bool CancelNottificationWithID(int id);
    void CancelAllNotifications() {}
    void RegisterForLocalNottifications() {}
};
