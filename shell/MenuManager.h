#pragma once
// Small button helpers the shell's scenes bind in their data: show and hide
// an object, load a scene by name, play the button click.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

class MenuManager : public engine::Behaviour<MenuManager> {
public:
    // Name of an open menu; the help pointer counts down only while it is empty.
    inline static engine::Static<std::string> activeMenu;

    void EnableObject(engine::Object* o);
    void DisableObject(engine::Object* o);
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    void btnClicked_PlaySound();
    const engine::MethodTable& methods() const override;
};
