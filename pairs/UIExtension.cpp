/*
 * Orders tagged scene objects by a case-blind name comparison, and plays a clip on a temporary
 * object that is scheduled for removal.
 */
#include "pairs/UIExtension.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

std::vector<engine::Object*> UIExtension::FindGameObjectsWithTagSorted(engine::Engine& e,
                                                                       std::string_view tag) {
    std::vector<engine::Object*> found = e.scene().findAllWithTag(tag);
    std::stable_sort(found.begin(), found.end(), [](engine::Object* a, engine::Object* b) {
        return NameLess(a->name(), b->name());
    });
    return found;
}

bool UIExtension::NameLess(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    const size_t n = std::min(a.size(), b.size());
    // Compares character by character, not by numeric value, so "Level-10" comes before "Level-2".
    for (size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
    // When one name is the start of the other, the shorter goes first: "Card" before "card2".
    if (a.size() != b.size()) return a.size() < b.size();
    // Only names differing in case get here: "apple" precedes "Apple". Equal names return false,
    // as sorting requires.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    return false;
}

void UIExtension::PlayOneShotClipAt(engine::Engine& e,
                                    std::shared_ptr<const engine::AudioClip> clip,
                                    engine::Vec3 position, float volume) {
    if (volume == 0 || !clip) return;
    engine::Object& o = e.scene().createObject("one shot audio");
    o.transform().setPosition(position);
    auto& source = o.addComponent<engine::AudioSource>();
    source.setClip(clip);
    source.setVolume(volume);
    source.play();
    // The removal is delayed by the clip's length, since removing the object now would take its
    // source away mid-sound.
    e.scene().destroy(o, clip->length());
}
