#pragma once
// Checked references. Every object and component carries a small shared
// token that is cleared when it is destroyed; a Handle reads the token, so a
// reference to something destroyed reads as null instead of dangling.
#include <memory>
#include <vector>

namespace engine {

class Trackable;

struct LifeToken {
    Trackable* target;
};

class Trackable {
public:
    Trackable() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a new thing with a life of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { life_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

class HandleBase;

// While an object tree is being copied, every handle copied along with it is
// noted here so that it can be pointed at the copy of its target afterwards.
struct CloneFixups {
    std::vector<HandleBase*> handles;
    static CloneFixups*& active() {
        static thread_local CloneFixups* current = nullptr;
        return current;
    }
};

class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(const Trackable* t) : token_(t ? t->lifeToken() : nullptr) {}
    HandleBase(const HandleBase& o) : token_(o.token_) { noteCopy(); }
    HandleBase& operator=(const HandleBase& o) {
        token_ = o.token_;
        noteCopy();
        return *this;
    }
    HandleBase(HandleBase&&) noexcept = default;
    HandleBase& operator=(HandleBase&&) noexcept = default;

    Trackable* rawTarget() const { return token_ ? token_->target : nullptr; }
    void retarget(const Trackable* t) { token_ = t ? t->lifeToken() : nullptr; }
    void reset() { token_.reset(); }

private:
    void noteCopy() {
        if (token_ && CloneFixups::active()) CloneFixups::active()->handles.push_back(this);
    }
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* t) : HandleBase(t) {}
    Handle(T& t) : HandleBase(&t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : HandleBase(o.get()) {}

    T* get() const { return static_cast<T*>(rawTarget()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace engine
