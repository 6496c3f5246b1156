#pragma once
// The help pointer's state that the wash and its tools share, and what a
// tool does to it: keep the help away while the child works, let it come
// back when the child lets go. The help pointer (Tutorial) derives from it,
// so the fields are also Tutorial::bPause and so on.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

class HelpPointer : public engine::Component {
public:
    // True while the tool help is off: a tool is worked, no tool is chosen,
    // or the car changes bay.
    inline static engine::Static<bool> bPause{false};
    // What the pointer helps with: "", "select_car", "buttons" or the chosen
    // action's state (washActions::kTable).
    inline static engine::Static<std::string> tutorialState;
    inline static engine::Static<float> timeWaitToShowHelp{10};  // seconds of idle time left
    inline static engine::Static<float> PeriodToShowHelp{8};     // seconds, restored on every reset

    // The child works with a tool: no help meanwhile.
    static void Pause() { bPause = true; }
    // The tool has finished working by itself: the help may come again when
    // the idle time that was left runs out.
    static void Resume() { bPause = false; }
    // The child let go of the tool: the help comes again after a full idle wait.
    static void RestartCountdown() {
        bPause = false;
        RestoreTimer();
    }
    static void RestoreTimer() { timeWaitToShowHelp = PeriodToShowHelp; }

protected:
    HelpPointer() = default;
    HelpPointer(const HelpPointer&) = default;
};
