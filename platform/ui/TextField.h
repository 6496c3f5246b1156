#pragma once
// A single-line text field: a tap focuses it; while focused it takes typed
// text, Backspace deletes, Enter (or a tap elsewhere) ends the edit.
#include <string>

#include "platform/Handle.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Text;

class TextField : public Behaviour<TextField, Selectable> {
public:
    Handle<Text> textComponent;  // shows the text
    Handle<Text> placeholder;    // shown while the text is empty
    int characterLimit = 0;      // 0: no limit (counted in UTF-8 code points)
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string s);
    bool isFocused() const { return focused_; }
    void focus();
    void endEdit();

    unsigned pointerEventMask() const override;
    void onPointerClick(PointerEvent& e) override;
    void update() override;
    void onDisable() override;

private:
    void refresh();
    std::string text_;
    bool focused_ = false;
    float caretTime_ = 0;
};

}  // namespace engine
