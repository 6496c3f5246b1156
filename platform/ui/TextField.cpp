/*
 * Edits a string from the engine's input while the field has focus. A tap calls focus(), which
 * makes the field the event system's selected object; update() then passes each frame's typing to
 * setText(), so the limit and onValueChanged work alike for typing and for callers. Enter, a
 * changed selection and being disabled end in endEdit().
 */
#include "platform/ui/TextField.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {
// UTF-8 continuation bytes look like 10xxxxxx, so the bytes that don't are counted: C3 A9 is one
// code point.
int codePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Pops continuation bytes until the lead byte has gone too, so no half character stays behind.
void dropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

unsigned TextField::pointerEventMask() const {
    return Selectable::pointerEventMask() | kPointerClick;
}

void TextField::setText(std::string s) {
    if (characterLimit > 0)
        while (codePoints(s) > characterLimit) dropLastCodePoint(s);
    // update() calls this every focused frame; without this return the listeners would hear
    // unchanged text.
    if (s == text_) return;
    text_ = std::move(s);
    refresh();
    onValueChanged.invoke(text_);
}

void TextField::focus() {
    if (!isInteractable()) return;
    focused_ = true;
    caretTime_ = 0;
    if (auto* es = engine().subsystem<EventSystem>()) es->setSelected(&object());
    refresh();
}

void TextField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    if (auto* es = engine().subsystem<EventSystem>(); es && es->selected() == &object())
        es->setSelected(nullptr);
    refresh();
    onEndEdit.invoke(text_);
}

void TextField::onPointerClick(PointerEvent&) {
    focus();
}

void TextField::onDisable() {
    endEdit();
    Selectable::onDisable();
}

void TextField::update() {
    Selectable::update();
    if (!focused_) return;
    auto* es = engine().subsystem<EventSystem>();
    if (es && es->selected() != &object()) {
        endEdit();
        return;
    }
    Input& in = engine().input();
    std::string s = text_;
    for (char ch : in.text())
        if (ch != '\n' && ch != '\r') s += ch;
    if (in.keyDown(Key::Backspace)) dropLastCodePoint(s);
    setText(std::move(s));
    caretTime_ += time().unscaledDeltaTime;
    if (in.keyDown(Key::Enter)) endEdit();
}

void TextField::refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
}

}  // namespace engine
