#include "ShellFixture.h"

#include "platform/Scene.h"
#include "platform/render/Camera.h"

void ShellFixture::tap(const std::string& path) {
    engine::Object* o = h.find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    engine::Camera* cam = engine::Camera::main(h.engine());
    ASSERT_NE(cam, nullptr);
    h.tap(cam->worldToScreen(o->transform().position()).xy());
}

bool ShellFixture::reach(const std::string& sceneName, double maxSeconds) {
    return h.runUntil([&] { return scene() == sceneName; }, maxSeconds);
}
