/*
 * Plays one clip at a time and reports its course through the callback handed to play. Starting
 * resets the clock and brings up the screen; update then counts unscaled seconds and, at the
 * clip's length, swaps the countdown badge for the close button. Only after that does closing take
 * effect, which hides the screen and drops the callback. A full run therefore reports Opened,
 * Completed and Closed in that order, with clicks possible in between.
 */
#include "ads/HouseAdPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/HouseAdNetwork.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ads {

void HouseAdPlayer::awake() {
    if (auto* network = dynamic_cast<HouseAdNetwork*>(AdNetwork::of(engine())))
        network->attachScreen(*this);
    if (screen) screen->setActive(false);
}

bool HouseAdPlayer::play(int clip, Report report) {
    // A refused call changes nothing: a running clip keeps its own report, and the one passed in
    // is dropped uncalled.
    if (playing_ || clip < 0 || clip >= int(clips.size()) || !clips[size_t(clip)].object)
        return false;
    report_ = std::move(report);
    clip_ = clip;
    elapsed_ = 0;
    playing_ = true;
    completed_ = false;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].object) clips[i].object->setActive(int(i) == clip);
    if (closeButton) closeButton->setActive(false);
    if (countdownBadge) countdownBadge->setActive(true);
    if (screen) screen->setActive(true);
    if (jingle) jingle->play();
    // Needs playing_ and elapsed_ set above, since timeLeft gives 0 while nothing plays.
    showTimeLeft();
    tell(Event::Opened);
    return true;
}

float HouseAdPlayer::timeLeft() const {
    return playing_ ? std::max(0.f, clipLength - elapsed_) : 0.f;
}

void HouseAdPlayer::update() {
    if (!playing_ || completed_) return;
    elapsed_ += time().unscaledDeltaTime;
    showTimeLeft();
    if (elapsed_ < clipLength) return;
    completed_ = true;
    if (countdownBadge) countdownBadge->setActive(false);
    if (closeButton) closeButton->setActive(true);
    tell(Event::Completed);
}

void HouseAdPlayer::showTimeLeft() {
    const float left = timeLeft();
    // Rounded up, so 0 appears only at the end: with a length of 5 and 1.2 seconds gone, 3.8 are
    // left, the text reads 4 and the ring is 0.76 full.
    if (countdown) countdown->text = std::to_string(int(std::ceil(left)));
    if (countdownRing) countdownRing->fillAmount = clipLength > 0 ? left / clipLength : 0;
}

void HouseAdPlayer::ClipTapped() {
    if (playing_) tell(Event::Clicked);
}

void HouseAdPlayer::Close() {
    // The button shows only once the clip has played; a stray call earlier does nothing.
    if (!playing_ || !completed_) return;
    playing_ = false;
    if (jingle) jingle->stop();
    if (screen) screen->setActive(false);
    if (clip_ >= 0 && clips[size_t(clip_)].object) clips[size_t(clip_)].object->setActive(false);
    tell(Event::Closed);
    report_ = nullptr;
}

void HouseAdPlayer::tell(Event e) {
    if (report_) report_(e);
}

const engine::MethodTable& HouseAdPlayer::methods() const {
    static const auto table = engine::MethodTable::of<HouseAdPlayer>({
        {"ClipTapped", &HouseAdPlayer::ClipTapped},
        {"Close", &HouseAdPlayer::Close},
    });
    return table;
}

}  // namespace ads
