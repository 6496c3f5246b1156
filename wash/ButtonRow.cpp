/*
 * Lays the children out symmetrically around x = 0 on every enable, leaving out those about to be
 * destroyed.
 */
#include "wash/ButtonRow.h"

#include <vector>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

void ButtonRow::onEnable() {
    std::vector<engine::RectTransform*> buttons;
    for (auto& child : object().children())
        if (!child->isDestroyPending())
            if (auto* rect = child->getComponent<engine::RectTransform>()) buttons.push_back(rect);
    // Three buttons at spacing 235 stand at -235, 0 and 235.
    const float first = -spacing * (float(buttons.size()) - 1) / 2;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setAnchoredPosition({first + spacing * float(i), 0});
}
