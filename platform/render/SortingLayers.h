#pragma once
// The named sorting layers in back-to-front order. "Default" and "UI" always
// exist; scenes add their own (behind or in front of an existing one).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    SortingLayers();

    // Adds a layer in front of every other one; returns its position.
    int add(std::string_view name);
    // Adds a layer just behind an existing one (at the back if it is unknown).
    int addBehind(std::string_view name, std::string_view existing);
    // Back-to-front position of a layer; unknown names count as "Default".
    int indexOf(std::string_view name) const;
    bool contains(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace engine
