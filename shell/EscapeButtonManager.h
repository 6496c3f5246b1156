#pragma once
// Turns presses of the back key (Escape, the Android back key) into named
// actions: one app-wide stack of pending actions, the top one performed by a
// message to the main camera's object, or for "ClosePopUpMenuEsc" to the
// scene object "Canvas". Every scene load empties the stack; on "MainScene"
// it holds "ExitGame". After a handled press the key rests for 2 s.
//
// How screens hook in:
// - a pop-up carries an EscapePopUp (it pushes "ClosePopUpMenuEsc*<its
//   name>" while shown) and the scene's "Canvas" a PopUpCloser;
// - a game that pauses pushes "btnPauseClick" in its start (after the load
//   has emptied the stack) and carries btnPauseClick on its main camera;
// - a scene that answers the key itself carries a BackKeyOwner, and this
//   manager then leaves the key alone.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Static.h"

class EscapeButtonManager : public engine::Behaviour<EscapeButtonManager> {
public:
    // Pending actions, the most recent at the back: "name" or "name*argument".
    inline static engine::Static<std::vector<std::string>> EscapeButonFunctionStack;
    bool bDisableEsc = false;  // the key rests after a handled press

    static void AddEscapeButonFunction(std::string functionName, std::string functionParam = "");
    // Takes one entry out wherever it lies (a pop-up that closed by its own
    // button); nothing when it is not there.
    static void RemoveEscapeButonFunction(const std::string& entry);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    engine::Sequence EnableEsc();
    const engine::MethodTable& methods() const override;

private:
    void sceneLoaded(const std::string& sceneName);
    void perform();

    int sceneListener_ = 0;
};
