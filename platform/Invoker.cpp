/*
 * Calls wait in one list with an absolute due time in game seconds, and run() fires those that
 * have come due. Cancelling only sets a flag, and flagged entries are erased after the loop, so a
 * called method may itself add or cancel calls. Owners are raw pointers, so cancelAll() must come
 * before an owner is destroyed.
 */
#include "platform/Invoker.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace engine {

void Invoker::add(Component* owner, std::string method, float delay, float interval) {
    calls_.push_back({owner, std::move(method), time_.time + std::max(0.f, delay), interval});
}

void Invoker::cancel(const Component* owner, std::string_view method) {
    for (auto& c : calls_)
        if (c.owner == owner && c.method == method) c.cancelled = true;
}

void Invoker::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool Invoker::isInvoking(const Component* owner, std::string_view method) const {
    for (auto& c : calls_)
        if (c.owner == owner && !c.cancelled && c.method == method) return true;
    return false;
}

void Invoker::run() {
    // Calls added while running wait for the next frame.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || time_.time < calls_[i].next - 1e-9) continue;
        Call& c = calls_[i];
        // Copied because the called method may add a call, and a growing vector would leave c
        // dangling.
        Component* owner = c.owner;
        std::string method = c.method;
        if (c.interval < 0) {
            c.cancelled = true;
        } else {
            // Steps from the due time, not from now: due at 1.0 with interval 0.5 and run at 1.2,
            // it is next due at 1.5.
            c.next += std::max(c.interval, 1e-4f);
        }
        // An inactive object's calls come due without firing.
        if (!owner->object().activeInHierarchy()) continue;
        if (!owner->callMethod(method))
            owner->log().error("Trying to Invoke method: " + owner->className() + "." + method +
                               " couldn't be called.");
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
}

}  // namespace engine
