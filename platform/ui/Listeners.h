#pragma once
// Listeners of a UI event (a button's click, a slider's new value). Scenes
// add functions, or a call of a component's method by name.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Methods.h"

namespace engine {

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    int addListener(Fn fn) {
        entries_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    // Calls target.method(arg) by name when invoked (the target may be gone by then).
    int addCall(Component& target, std::string method, Arg arg = {}) {
        Handle<Component> h(target);
        return addListener([h, method = std::move(method), arg](Args...) {
            if (Component* c = h.get()) c->callMethod(method, arg);
        });
    }
    void removeListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { entries_.clear(); }
    int count() const { return int(entries_.size()); }

    void invoke(Args... args) {
        // A listener may add or remove listeners: call a snapshot.
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
