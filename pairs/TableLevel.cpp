/*
 * At start a level entry wires its button to the scene's tap handler, settles its number, and
 * writes that number as the title when the title is still blank.
 */
#include "pairs/TableLevel.h"

#include <charconv>
#include <string>

#include "pairs/PairsTaps.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void TableLevel::start() {
    if (auto* button = getComponent<engine::Button>())
        if (auto* handler = dynamic_cast<engine::Component*>(scene().findObjectOfType<PairsTaps>()))
            button->onClick.addListener(
                PairsTaps::listener(*handler, this, &PairsTaps::LevelButtonEvent));
    if (ID == -1) {
        const std::string& name = object().name();
        const size_t dash = name.find('-');
        int value = 0;
        const char* first = name.data() + (dash == std::string::npos ? name.size() : dash + 1);
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, value);
        // Everything after the first dash must parse as one number: "Level-3" gives 3, while
        // "Level-3b" stops before the end and "Level" or "Level-" leaves nothing to parse, so ID
        // stays -1.
        if (first != last && ec == std::errc() && end == last) {
            ID = value;
        } else {
            log().warning("Level entry " + name + " has no number after its dash");
        }
    }
    if (engine::Object* title = object().find("LevelTitle"))
        if (auto* text = title->getComponent<engine::Text>(); text && text->text.empty())
            text->text = std::to_string(ID);
}
