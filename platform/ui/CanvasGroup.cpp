/*
 * Works out the combined effect of the groups on an object and above it by walking up its parents:
 * alphas multiply, and a flag holds only if each group visited allows it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/Object.h"

namespace engine {

namespace {
// Walks the enabled groups from o upwards until one ignores its parents.
template <class F>
void forGroups(const Object& o, F&& f) {
    for (const Object* at = &o; at; at = at->parent()) {
        bool stop = false;
        for (CanvasGroup* g : at->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // The object's other groups still count; only the parents are cut off. Alphas of 0.5
            // here and 0.5 on the parent give 0.25, but 0.5 with the flag set here.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::alphaOf(const Object& o) {
    float a = 1;
    forGroups(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::interactableOf(const Object& o) {
    bool on = true;
    forGroups(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsOf(const Object& o) {
    bool on = true;
    forGroups(o, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
