/*
 * Keeps the names in one vector whose order is the drawing order, so a layer's index is its depth.
 * Adding a name already there leaves it in place, and addBehind() moves the layers in front of the
 * new one up by one, so an index kept from before may be stale.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() : names_{"Default", "UI"} {}

int SortingLayers::add(std::string_view name) {
    if (int i = int(std::find(names_.begin(), names_.end(), name) - names_.begin());
        i < int(names_.size()))
        return i;
    names_.emplace_back(name);
    return int(names_.size()) - 1;
}

int SortingLayers::addBehind(std::string_view name, std::string_view existing) {
    if (contains(name)) return indexOf(name);
    auto it = std::find(names_.begin(), names_.end(), existing);
    if (it == names_.end()) it = names_.begin();
    return int(names_.insert(it, std::string(name)) - names_.begin());
}

int SortingLayers::indexOf(std::string_view name) const {
    for (int i = 0; i < int(names_.size()); ++i)
        if (names_[i] == name) return i;
    // Ends because the constructor adds "Default" and nothing takes it out; without it this would
    // call itself forever.
    return indexOf("Default");
}

bool SortingLayers::contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace engine
