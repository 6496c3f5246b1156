#pragma once
// Delayed and repeating calls of components' methods by name, in game time.
// A repeating call keeps its remainder, so it never drifts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Time.h"

namespace engine {

class Component;

class Invoker {
public:
    explicit Invoker(const Time& time) : time_(time) {}
    void add(Component* owner, std::string method, float delay, float interval);
    void cancel(const Component* owner, std::string_view method);
    void cancelAll(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view method) const;
    void run();  // after Update, each frame

private:
    struct Call {
        Component* owner;
        std::string method;
        double next;
        float interval;  // < 0: once
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Call> calls_;
};

}  // namespace engine
