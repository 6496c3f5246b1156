/*
 * Counts whole seconds down in a sequence that lives as long as isRunning holds, writing the text
 * after each step and sending one message at 0.
 */
#include "pairs/Timer.h"

#include "platform/Object.h"
#include "platform/ui/Text.h"

void Timer::awake() {
    if (!uiText) uiText = getComponent<engine::Text>();
    if (autoStart) StartTimer();
}

void Timer::StartTimer() {
    tempTime = timeInSeconds;
    // A call while running only refills the count; a second sequence would take off two each
    // second.
    if (isRunning) return;
    isRunning = true;
    startSequence(Countdown(), "Countdown");
}

void Timer::Stop() {
    if (!isRunning) return;
    isRunning = false;
    stopSequence("Countdown");
}

void Timer::Reset() {
    tempTime = timeInSeconds;
}

void Timer::SetTime(int t) {
    timeInSeconds = tempTime = t;
    ApplyTime();
}

void Timer::ApplyTime() {
    if (uiText) uiText->text = prefix + std::to_string(tempTime);
}

engine::Sequence Timer::Countdown() {
    while (isRunning) {
        // Taken off before the first wait: a start at 60 shows 59 at once and reaches 0 after 59
        // waits.
        tempTime -= 1;
        ApplyTime();
        if (tempTime == 0) {
            Stop();
            if (timeOutTarget && !timeOutCallBack.empty())
                timeOutTarget->sendMessage(timeOutCallBack);
        }
        co_await engine::Wait(1);
    }
}

const engine::MethodTable& Timer::methods() const {
    static const auto table = engine::MethodTable::of<Timer>({
        {"StartTimer", &Timer::StartTimer},
        {"Stop", &Timer::Stop},
        {"Reset", &Timer::Reset},
        {"SetTime", &Timer::SetTime},
    });
    return table;
}
