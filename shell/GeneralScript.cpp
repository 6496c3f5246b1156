/*
 * Captures the screen over two frame ends, writes it to a file named after the time of the
 * request, and passes the picture to the preview. TakeScreenShot fixes the name and starts
 * CaptureScreen, which does the rest later, so imageFinalPath is not yet updated when the call
 * returns. Each failure is logged and ends the sequence before that path changes.
 */
#include "shell/GeneralScript.h"

#include <cstdio>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "shell/PhotoPreview.h"

void GeneralScript::awake() {
    if (!_instance) _instance = this;
}

std::string GeneralScript::NameByDate(const engine::DateTime& t) {
    // Unpadded numbers would make 11 January 01:02:03 and 1 November 01:02:03
    // the same name; two captures in one second still share it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

void GeneralScript::TakeScreenShot(engine::Object* objectToTempHide,
                                   engine::Object* objectToShowOnScreenShot) {
    // The time is read here and not in the sequence, so the name tells when the picture was asked
    // for.
    currentDateTime = engine().services().localTime();
    fileNameByDate = NameByDate(currentDateTime);
    startSequence(CaptureScreen(objectToTempHide, objectToShowOnScreenShot), "CaptureScreen");
}

// Handles rather than plain pointers, because the sequence outlasts the call and tests each object
// again before touching it.
engine::Sequence GeneralScript::CaptureScreen(
    engine::Handle<engine::Object> objectToTempHide,
    engine::Handle<engine::Object> objectToShowOnScreenShot) {
    auto swap = [&](bool taking) {
        if (objectToTempHide) objectToTempHide->setActive(!taking);
        if (objectToShowOnScreenShot) objectToShowOnScreenShot->setActive(taking);
    };
    swap(true);
    // The swapped objects must be drawn once before the capture, or the picture would show the
    // screen as it was.
    co_await engine::EndOfFrame();
    auto* renderer = engine().subsystem<engine::Renderer>();
    textureToSave = renderer ? renderer->capture() : engine::PixelImage{};
    co_await engine::EndOfFrame();
    // The screen is put back before any of the early exits below, so a failed capture or save
    // cannot leave the objects swapped.
    swap(false);
    if (textureToSave.empty()) {
        log().error("TakeScreenShot: there is no drawn screen to save");
        co_return;
    }
    if (engine().dataDir().empty()) {
        log().warning("TakeScreenShot: no data folder, so the picture is not kept");
        co_return;
    }
    const std::filesystem::path folder = engine().dataDir() / "Brelvane";
    std::error_code ec;
    // An error here is not reported by itself; without the folder savePng fails and that is
    // logged.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / ("TempImages" + fileNameByDate + ".png");
    if (!textureToSave.savePng(file)) {
        log().error("TakeScreenShot: cannot write " + file.string());
        co_return;
    }
    imageFinalPath = file.string();
    log().info("screenshot " + imageFinalPath);
    if (photoPreview) photoPreview->Show(textureToSave);
}
