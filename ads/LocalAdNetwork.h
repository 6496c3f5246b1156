#pragma once
// The ad network of this machine, which has none: it keeps every request in
// a list, always has an ad ready unless told otherwise, and "plays" a shown
// ad at once, answering on the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"

namespace ads {

class LocalAdNetwork : public AdNetwork {
public:
    // Adds one to the engine unless a network is there already.
    static AdNetwork& ensure(engine::Engine& e);

    std::vector<std::string> requests;  // "start", "load video <id>", "show video", ...
    bool fill = true;                   // ads are available
    bool personalized = true;

    void start(std::function<void(const std::string& status)> done) override;
    void setPersonalizedAds(bool on) override;
    void load(AdFormat format, const std::string& unitId,
              std::function<void(bool loaded)> done) override;
    bool canShow(AdFormat format) const override;
    void show(AdFormat format, std::function<void()> onEarned,
              std::function<void()> onClosed) override;

    void beforeUpdate() override;

private:
    std::vector<std::function<void()>> pending_;  // answers for the next frame
};

}  // namespace ads
