#include "shell/IntroLoading.h"

void IntroLoading::LoadSpashScreen() {
    engine().loadScene("Splash");
}

const engine::MethodTable& IntroLoading::methods() const {
    static const auto table = engine::MethodTable::of<IntroLoading>({
        {"LoadSpashScreen", &IntroLoading::LoadSpashScreen},
    });
    return table;
}
