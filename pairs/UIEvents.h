#pragma once
// The handlers that buttons and cards of a pairs scene are wired to: card
// taps, the board's next, back, refresh and menu buttons, the win dialog's
// next button, the choice of a mission, and the loading of the next scene.
#include <string>

#include "platform/Component.h"

class GameManager1;
class GridCell;
class Mission;

class UIEvents : public engine::Behaviour<UIEvents> {
public:
    void GridCellButtonEvent(GridCell* cell);
    void GameNextButtonEvent();
    void GameBackButtonEvent();
    void GameRefreshButtonEvent();
    void GameMenuButtonEvent();
    void WinDialogNextButtonEvent();
    void MissionButtonEvent(Mission* mission);

    // The water-bubble sound, then the scene loads in the background.
    void LoadMissionsScene();
    void LoadLevelsScene();
    engine::Sequence LoadSceneAsync(std::string sceneName);

    const engine::MethodTable& methods() const override;

private:
    GameManager1* Board() const;  // the GameManager1 of "GameScene"
    void LoadScene(const std::string& name);
};
