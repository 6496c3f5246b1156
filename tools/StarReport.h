#pragma once
// The wash as its tools and its help pointer see it: a tool reports each star
// it earns, the help pointer reads which button the child needs next. The
// wash controller is the one StarReport; a tool includes this header, never
// the controller's.
#include "platform/Component.h"
#include "platform/Static.h"
#include "tools/WashActions.h"

class StarReport : public engine::Component {
public:
    // Number of the tool button the help points at next (1 .. 11), or
    // washActions::kNext for "Next"; kept by the controller.
    int nextTool = 1;

    // One star for the action.
    virtual void AddStar(WashAction action) = 0;
    // A wheel tool's step on wheel wheelNo (1 .. 3), whellStatus being that
    // wheel's counter: the wash decides which steps earn a star.
    virtual void AddStar(WashAction action, int wheelNo, int whellStatus) = 0;

    // The report of the wash that is loaded; null when there is none.
    static StarReport* Current() { return current.get(); }
    // A tool's star to the wash that is loaded, if there is one.
    static void Report(WashAction action) {
        if (StarReport* wash = Current()) wash->AddStar(action);
    }
    static void Report(WashAction action, int wheelNo, int whellStatus) {
        if (StarReport* wash = Current()) wash->AddStar(action, wheelNo, whellStatus);
    }

protected:
    StarReport() = default;
    StarReport(const StarReport&) = default;
    // Set by the wash controller when it is created.
    inline static engine::Static<engine::Handle<StarReport>> current;
};
