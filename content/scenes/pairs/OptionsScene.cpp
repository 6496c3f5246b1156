/*
 * Builds the options screen: two volume sliders, a reset button and the dialog that asks before
 * anything is cleared. Each slider is wired twice: its changes go to a UIEvents method, and an
 * AudioSourceSlider on the same object names its sound source by holder and index. Those indexes
 * follow the order in which ensureAudioSources adds the sources, music 0 and effects 1. The dark
 * overlay and the dialog are created after the controls, so that they lie over them.
 */
#include "content/scenes/pairs/OptionsScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/AudioSourceSlider.h"
#include "pairs/UIEvents.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace content::pairs {

namespace {
const Vec2 kSliderSize{1000, 110};

// A volume slider: a light track, a fill in the row's colour up to the value
// and a big knob to drag; it moves source `index` of "AudioSources".
Slider& addVolumeSlider(Engine& e, Object& canvas, const std::string& name, float y,
                        const std::string& icon, Color fill, int index, UIEvents& events,
                        void (UIEvents::*change)(Slider*)) {
    Object& picture = uiObject(e, name + "Icon", canvas, {-640, y}, {190, 190});
    addImage(picture, icon).raycastTarget = false;

    Object& o = uiObject(e, name, canvas, {110, y}, kSliderSize);
    shell::addPlate(o, Color::rgb(43, 45, 66)).raycastTarget =
        true;  // the track's frame, pressable
    Object& trough = uiObject(e, "Background", o, {0, 0}, {0, 0});
    // The zero size above is only a start, since the stretch ties the rectangle to its parent. A
    // margin of 8 leaves a trough of 984 by 94 in the 1000 by 110 frame, whose edge shows as a
    // border.
    trough.getComponent<RectTransform>()->stretch(8);
    shell::addPlate(trough, Color::rgb(214, 240, 255));
    auto& slider = o.addComponent<Slider>();
    slider.transition = SelectionTransition::None;

    Object& fillArea = uiObject(e, "Fill Area", o, {0, 0}, {0, 0});
    fillArea.getComponent<RectTransform>()->stretch(12);
    Object& fillObject = uiObject(e, "Fill", fillArea, {0, 0}, {0, 0});
    auto* fillRect = fillObject.getComponent<RectTransform>();
    // Both anchors are on the left edge, so the fill starts with no width and the full height of
    // its area; the slider gets this rectangle to size by its value.
    fillRect->setAnchors({0, 0}, {0, 1});
    fillRect->setOffsetMin({0, 0});
    fillRect->setOffsetMax({0, 0});
    shell::addPlate(fillObject, fill);
    slider.fillRect = fillRect;

    // The knob sits under the finger along the whole track.
    Object& handleArea = uiObject(e, "Handle Slide Area", o, {0, 0}, {0, 0});
    handleArea.getComponent<RectTransform>()->stretch();
    Object& knob = uiObject(e, "Handle", handleArea, {0, 0}, {150, 150});
    auto* knobRect = knob.getComponent<RectTransform>();
    knobRect->setAnchors({0, 0}, {0, 1});
    // The anchors span the height of the area, so 40 is added to its 110 and the knob comes out
    // 150 square.
    knobRect->setSizeDelta({150, 40});  // taller than the track, easy to catch
    addImage(knob, "pairs/slider_knob").raycastTarget = false;
    slider.handleRect = knobRect;

    Handle<UIEvents> handler(events);
    Handle<Slider> self(slider);
    // The listener ignores the new value and passes the slider itself, from which the UIEvents
    // method can read it. The handle check skips the call once the UIEvents component is gone.
    slider.onValueChanged.addListener([handler, self, change](float) {
        if (handler) ((*handler).*change)(self.get());
    });
    auto& follow = o.addComponent<AudioSourceSlider>();
    follow.audioSourceHolderName = "AudioSources";
    follow.audioSourceIndex = index;
    return slider;
}

// The reset dialog's picture: three gold stars, an arrow, three empty stars.
void starsGoAway(Engine& e, Object& picture) {
    for (int i = 0; i < 6; ++i) {
        const bool before = i < 3;
        // The full stars stand at x -340, -235 and -130 and the empty ones at 130, 235 and 340,
        // which leaves the middle free for the arrow.
        const float x = (before ? -340.f : 130.f) + float(i % 3) * 105.f;
        Object& star = uiObject(e, "Star" + std::to_string(i + 1), picture, {x, 0}, {110, 110});
        addImage(star, before ? "ui/star_full" : "ui/star_empty").raycastTarget = false;
    }
    Object& arrow = uiObject(e, "Arrow", picture, {-10, 0}, {150, 104});
    addImage(arrow, "ui/btn_next").raycastTarget = false;
}
}  // namespace

void buildOptionsScene(Engine& e) {
    const Screen screen = addScreen(e, "Main");
    Object& canvas = screen.canvas;
    addReturnButton(e, screen);
    Object& cog = uiObject(e, "OptionsIcon", canvas, {0, 400}, {170, 170});
    addImage(cog, "ui/btn_settings").raycastTarget = false;

    addVolumeSlider(e, canvas, "MusicSlider", 150, "ui/btn_music_on", Color::rgb(255, 122, 184), 0,
                    screen.events, &UIEvents::ChangeMusicLevel);
    addVolumeSlider(e, canvas, "EffectsSlider", -110, "ui/btn_sound_on", Color::rgb(108, 207, 95),
                    1, screen.events, &UIEvents::ChangeEffectsLevel);
    addButtonTo(e, "ResetButton", canvas, {780, -390}, {160, 160}, "pairs/btn_reset", screen.events,
                "ShowResetGameConfirmDialog");

    addBlackArea(e, canvas);
    addConfirmDialog(e, "ResetGameConfirmDialog", canvas, screen.events,
                     &UIEvents::ResetGameConfirmDialogEvent,
                     [&e](Object& picture) { starsGoAway(e, picture); });
}

}  // namespace content::pairs
