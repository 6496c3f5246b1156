#pragma once
// Class-wide state of the game that starts afresh with every run. A field
// declared as Static<T> remembers the value it was declared with and gets it
// back whenever a new Engine is made, so no list of resets has to be kept.
//
//   inline static engine::Static<int> ActiveItemNo{0};
//   inline static engine::Static<std::string> tutorialState;
//
// For a class type the field is the value (a Static<std::string> is a
// std::string); a number or a flag reads and writes like the plain value.
#include <ostream>
#include <type_traits>
#include <utility>

namespace engine {

class StaticField {
public:
    // Every field back to the value it was declared with.
    static void resetAll();

protected:
    StaticField();
    virtual void reset() = 0;
    // Fields live as long as the program; they never unregister.
    ~StaticField() = default;
};

template <class T, bool = std::is_class_v<T>>
class Static;

// Class types: the field derives from the value, so every member and
// operator of T works on it unchanged.
template <class T>
class Static<T, true> final : public T, private StaticField {
public:
    Static() : T(), initial_(*this) {}
    template <class... A>
    explicit Static(A&&... args)
        : T(std::forward<A>(args)...), initial_(static_cast<const T&>(*this)) {}
    Static(const Static&) = delete;
    using T::operator=;
    Static& operator=(const Static& o) {
        T::operator=(static_cast<const T&>(o));
        return *this;
    }

private:
    void reset() override { T::operator=(initial_); }
    const T initial_;
};

// Numbers, flags, enums and pointers: the field converts to a reference to
// the value and takes the assignments a plain field takes.
template <class T>
class Static<T, false> final : private StaticField {
public:
    constexpr Static() : value_(), initial_() {}
    Static(T initial) : value_(initial), initial_(initial) {}
    Static(const Static&) = delete;
    Static& operator=(const Static& o) {
        value_ = o.value_;
        return *this;
    }
    Static& operator=(T v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

    Static& operator+=(T v) {
        value_ += v;
        return *this;
    }
    Static& operator-=(T v) {
        value_ -= v;
        return *this;
    }
    Static& operator*=(T v) {
        value_ *= v;
        return *this;
    }
    Static& operator/=(T v) {
        value_ /= v;
        return *this;
    }
    Static& operator++() {
        ++value_;
        return *this;
    }
    Static& operator--() {
        --value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    T operator--(int) { return value_--; }

    friend std::ostream& operator<<(std::ostream& os, const Static& s) { return os << s.value_; }

private:
    void reset() override { value_ = initial_; }
    T value_;
    const T initial_;
};

}  // namespace engine
