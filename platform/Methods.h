#pragma once
// Calls by name. A component class lists the methods that delayed calls,
// messages and named sequences may reach, once, in its methods() table:
//
//   const engine::MethodTable& Gameplay::methods() const {
//       static const auto table = engine::MethodTable::of<Gameplay>({
//           {"btnNextClicked", &Gameplay::btnNextClicked},
//           {"ArrivingState", &Gameplay::ArrivingState},   // a Sequence
//       });
//       return table;
//   }
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Sequence.h"

namespace engine {

class Component;

// The optional argument of a call by name.
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

namespace detail {
template <class T>
T argAs(const Arg& a) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
        return {};
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::get_if<int>(&a)) return D(*i);
        if (auto* f = std::get_if<float>(&a)) return D(*f);
        if (auto* b = std::get_if<bool>(&a)) return D(*b);
        return D{};
    } else {
        static_assert(sizeof(T) == 0, "unsupported argument type for a call by name");
    }
}
}  // namespace detail

struct Method {
    std::string name;
    // Plain methods fill call; sequences fill start.
    std::function<void(Component&, const Arg&)> call;
    std::function<Sequence(Component&, const Arg&)> start;

    template <class T>
    Method(std::string n, void (T::*f)()) : name(std::move(n)) {
        call = [f](Component& c, const Arg&) { (static_cast<T&>(c).*f)(); };
    }
    template <class T, class A>
    Method(std::string n, void (T::*f)(A)) : name(std::move(n)) {
        call = [f](Component& c, const Arg& a) { (static_cast<T&>(c).*f)(detail::argAs<A>(a)); };
    }
    template <class T>
    Method(std::string n, Sequence (T::*f)()) : name(std::move(n)) {
        start = [f](Component& c, const Arg&) { return (static_cast<T&>(c).*f)(); };
    }
    template <class T, class A>
    Method(std::string n, Sequence (T::*f)(A)) : name(std::move(n)) {
        start = [f](Component& c, const Arg& a) {
            return (static_cast<T&>(c).*f)(detail::argAs<A>(a));
        };
    }
};

class MethodTable {
public:
    MethodTable() = default;
    explicit MethodTable(std::vector<Method> methods, const MethodTable* base = nullptr)
        : methods_(std::move(methods)), base_(base) {}

    template <class T>
    static MethodTable of(std::initializer_list<Method> methods,
                          const MethodTable* base = nullptr) {
        return MethodTable(std::vector<Method>(methods), base);
    }

    const Method* find(std::string_view name) const {
        for (const auto& m : methods_)
            if (m.name == name) return &m;
        return base_ ? base_->find(name) : nullptr;
    }

    static const MethodTable& empty() {
        static const MethodTable none;
        return none;
    }

private:
    std::vector<Method> methods_;
    const MethodTable* base_ = nullptr;
};

}  // namespace engine
