/*
 * Plays the balloon game by touch, once for each load of its scene, and logs the score and coins
 * shown at the end. Play watches the scene load count and hands over to PlayGame, which asks
 * NextTap for a point, taps it, rests for reactionSeconds and asks again. A scene change, the
 * result panel or the time limit ends that loop. The coroutines work through steps_, so awake has
 * to make it before start launches Play.
 */
#include "robot/BalloonPlayer.h"

#include <limits>
#include <vector>

#include "balloons/Baloon_Handler.h"
#include "balloons/Baloon_Moved.h"
#include "balloons/Baloon_Pressed.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Text.h"

using engine::Object;
using engine::Sequence;
using engine::Vec3;

namespace {
// Where a balloon's round body is, above its picture's middle.
constexpr float kBodyAbove = 0.45f;
// Balloons worth reaching for: in sight, and not yet drifting away at the top.
constexpr float kLowest = -4.8f, kHighest = 2.2f, kSide = 9.f;
const char* const kResult = "GameOver";
}  // namespace

BalloonPlayer& BalloonPlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("BalloonPlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<BalloonPlayer>();
}

void BalloonPlayer::awake() {
    steps_ = std::make_shared<RobotSteps>(*this, "autoplay");
}

void BalloonPlayer::start() {
    startSequence(Play(), "Play");
}

void BalloonPlayer::onDestroy() {
    steps_.reset();
}

// A missing object or text gives "?", so the closing log line keeps all its fields.
std::string BalloonPlayer::TextAt(const std::string& path) const {
    Object* o = scene().find(path);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("?");
}

Sequence BalloonPlayer::Play() {
    int handled = -1;
    while (true) {
        co_await engine::NextFrame();
        if (handled == steps_->sceneLoads() || scenes().activeSceneName() != "Balloons") continue;
        // Until the handler exists the load stays unhandled, so this is tried again on the next
        // frame.
        if (!Baloon_Handler::instance) continue;
        // Noted before the game, not after it: a scene load during PlayGame then still counts as
        // new.
        handled = steps_->sceneLoads();
        co_await PlayGame();
    }
}

std::optional<Vec3> BalloonPlayer::NextTap() const {
    // A coin balloon first, then the one nearest the finger: short reaches.
    RobotFinger& finger = steps_->finger();
    const Vec3 from = finger.position();
    std::optional<Vec3> best;
    float bestCost = std::numeric_limits<float>::max();
    for (Baloon_Moved* balloon : scene().findObjectsOfType<Baloon_Moved>()) {
        Object& o = balloon->object();
        if (o.isDestroyPending()) continue;
        // Where it will be when the press lands, a frame from now.
        Vec3 p =
            o.transform().position() + Vec3{0, kBodyAbove + balloon->speed * time().deltaTime, 0};
        // The limits apply to the aimed point, not the balloon's origin: a balloon at y 1.8 is
        // aimed at 2.25 or above and left out.
        if (p.y < kLowest || p.y > kHighest || p.x < -kSide || p.x > kSide) continue;
        // Whatever lies in front takes the press, so the point counts only if the finger would hit
        // a balloon there.
        Object* hit = finger.frontHit(p);
        if (!hit || !hit->getComponentInParent<Baloon_Pressed>()) continue;
        auto* pressed = o.getComponent<Baloon_Pressed>();
        const bool coin = pressed && pressed->coinObject && pressed->coinObject->activeSelf();
        // The 100 outweighs distances inside the limits, which span 18 by 7: a coin balloon 12
        // away costs -88 and beats a plain one 1 away.
        const float cost = (p - from).length() - (coin ? 100.f : 0.f);
        if (cost < bestCost) {
            bestCost = cost;
            best = p;
        }
    }
    return best;
}

Sequence BalloonPlayer::PlayGame() {
    const int load = steps_->sceneLoads();
    const double deadline = time().time + gameTimeLimit;
    log().info("autoplay: balloons");
    while (steps_->sceneLoads() == load && !steps_->shown(kResult) && time().time < deadline) {
        if (auto at = NextTap()) {
            // Counts attempts, whether or not a balloon pops.
            ++taps;
            co_await steps_->finger().tap(*at);
            co_await engine::Wait(reactionSeconds);
        } else {
            co_await engine::NextFrame();
        }
    }
    // Comes before the panel check, since after a load the paths would be looked up in another
    // scene.
    if (steps_->sceneLoads() != load) co_return;
    if (!steps_->shown(kResult)) {
        log().warning("autoplay: balloons given up: no result after " +
                      std::to_string(int(gameTimeLimit)) + " s");
        co_return;
    }
    // The panel is filled a moment after it shows.
    co_await steps_->waitFor(
        [this] {
            return steps_->shown("GameOver/Window/bestObj") ||
                   steps_->shown("GameOver/Window/currentObj");
        },
        2, "the balloon game's score");
    const std::string score = steps_->shown("GameOver/Window/bestObj")
                                  ? TextAt("GameOver/Window/bestObj/BestScore")
                                  : TextAt("GameOver/Window/currentObj/CurrentScore");
    ++gamesDone;
    log().info(std::string(kDoneLine) + " score=" + score +
               " coins=" + TextAt("GameOver/Window/Coins/CoinsScore"));
}
