/*
 * Makes the load of "Splash" callable by name; the table's spelling must match the name the
 * animation uses.
 */
#include "shell/IntroLoading.h"

#include "platform/Object.h"
#include "platform/SceneLoader.h"

void IntroLoading::LoadSpashScreen() {
    scenes().loadScene("Splash");
}

const engine::MethodTable& IntroLoading::methods() const {
    static const auto table = engine::MethodTable::of<IntroLoading>({
        {"LoadSpashScreen", &IntroLoading::LoadSpashScreen},
    });
    return table;
}
