#include "shell/EscapeButtonManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/render/Camera.h"
#include "shell/BackKeyOwner.h"

namespace {
constexpr const char* kClosePopUp = "ClosePopUpMenuEsc";
constexpr const char* kPause = "btnPauseClick";
}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(std::string functionName,
                                                 std::string functionParam) {
    if (!functionParam.empty()) functionName += "*" + functionParam;
    EscapeButonFunctionStack.push_back(std::move(functionName));
}

void EscapeButtonManager::RemoveEscapeButonFunction(const std::string& entry) {
    auto& stack = EscapeButonFunctionStack;
    auto it = std::find(stack.rbegin(), stack.rend(), entry);
    if (it != stack.rend()) stack.erase(std::next(it).base());
}

void EscapeButtonManager::awake() {
    // Listening from awake hears the load of the very scene that holds it.
    sceneListener_ = scenes().onSceneLoaded([this](const std::string& name) { sceneLoaded(name); });
}

void EscapeButtonManager::start() {
    scene().keepAcrossLoads(object());
}

void EscapeButtonManager::onDestroy() {
    if (sceneListener_) scenes().removeSceneLoaded(sceneListener_);
    sceneListener_ = 0;
}

void EscapeButtonManager::sceneLoaded(const std::string& sceneName) {
    EscapeButonFunctionStack.clear();
    bDisableEsc = false;
    if (sceneName == "MainScene") AddEscapeButonFunction("ExitGame");
}

void EscapeButtonManager::update() {
    if (bDisableEsc || !engine().input().keyDown(engine::Key::Escape)) return;
    // The pairs game answers the key with its own handler: one press, one action.
    if (BackKeyOwner::inScene(scene())) return;
    if (!EscapeButonFunctionStack.empty()) {
        log().info(std::to_string(EscapeButonFunctionStack.size()) + "    " +
                   EscapeButonFunctionStack.back());
        bDisableEsc = true;
        perform();
    }
    stopSequence("EnableEsc");
    startSequence(EnableEsc(), "EnableEsc");
}

void EscapeButtonManager::perform() {
    auto& stack = EscapeButonFunctionStack;
    const std::string top = stack.back();
    engine::Camera* camera = engine::Camera::main(engine());
    auto sendToCamera = [&](const std::string& name, const engine::Arg& arg) {
        if (camera) camera->object().sendMessage(name, arg, engine::Object::Receiver::NotRequired);
    };
    const size_t star = top.find('*');
    if (star != std::string::npos) {
        const std::string name = top.substr(0, star), argument = top.substr(star + 1);
        if (name == kClosePopUp) {
            // Left on the stack: the pop-up takes its entry out as it closes.
            if (engine::Object* canvas = scene().find("Canvas"))
                canvas->sendMessage(name, argument, engine::Object::Receiver::NotRequired);
            return;
        }
        stack.pop_back();
        sendToCamera(name, argument);
        return;
    }
    // Pause stays on the stack, so the key pauses and resumes again and again.
    if (stack.size() == 1 && top == kPause) {
        sendToCamera(top, {});
        return;
    }
    stack.pop_back();
    sendToCamera(top, {});
}

engine::Sequence EscapeButtonManager::EnableEsc() {
    // Real time: a paused game (time scale 0) must still get its key back.
    co_await engine::WaitRealtime(2);
    bDisableEsc = false;
}

const engine::MethodTable& EscapeButtonManager::methods() const {
    static const auto table = engine::MethodTable::of<EscapeButtonManager>({
        {"EnableEsc", &EscapeButtonManager::EnableEsc},
    });
    return table;
}
