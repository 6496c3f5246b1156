#pragma once
// Saves a picture of the screen as a PNG in the data folder, hiding one
// object and showing another while the picture is taken, and shows the
// saved picture for a moment when a PhotoPreview is given.
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Static.h"
#include "platform/render/Renderer.h"

class PhotoPreview;

class GeneralScript : public engine::Behaviour<GeneralScript> {
public:
    // The first one made; a later one leaves it in place while it lives.
    inline static engine::Static<engine::Handle<GeneralScript>> _instance;

    engine::PixelImage textureToSave;  // the captured screen
    engine::DateTime currentDateTime;
    std::string fileNameByDate;  // "20240305_090703": padded, so no two moments share it
    std::string imageFinalPath;  // the last saved file
    engine::Handle<PhotoPreview> photoPreview;

    void awake() override;
    void TakeScreenShot(engine::Object* objectToTempHide, engine::Object* objectToShowOnScreenShot);
    engine::Sequence CaptureScreen(engine::Handle<engine::Object> objectToTempHide,
                                   engine::Handle<engine::Object> objectToShowOnScreenShot);
    // The name part of a capture at t.
    static std::string NameByDate(const engine::DateTime& t);
};
