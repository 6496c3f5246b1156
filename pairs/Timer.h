#pragma once
// The board's countdown on the clock "Time": whole seconds shown as
// prefix + seconds left; at 0 it stops and sends its time-out message.
#include <string>

#include "platform/Component.h"

namespace engine {
class Text;
}

class Timer : public engine::Behaviour<Timer> {
public:
    engine::Handle<engine::Text> uiText;  // by default the text on its own object
    int timeInSeconds = 60;
    bool autoStart = false;
    engine::Handle<engine::Object> timeOutTarget;
    std::string timeOutCallBack;  // the message sent to timeOutTarget at 0
    std::string prefix = "Time : ";

    void awake() override;

    // Starts from timeInSeconds; the first second goes at once.
    void StartTimer();
    void Stop();
    void Reset();
    void SetTime(int t);
    int GetTimeInSeconds() const { return tempTime; }
    bool IsRunning() const { return isRunning; }
    void ApplyTime();

    const engine::MethodTable& methods() const override;

private:
    engine::Sequence Countdown();
    int tempTime = 0;  // seconds left
    bool isRunning = false;
};
