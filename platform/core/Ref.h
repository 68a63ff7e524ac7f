// Weak references between scene objects and components: a Ref reads as empty once its
// target is destroyed, so a stored reference can never dangle.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

// Whether a referable thing is still in the world, shared by it and the Refs to it. Most objects
// are never referred to (a bot's unused weapons), so the token is made by the first Ref taken and
// freed by the last one to let go, or by its target when no Ref holds it.
class LifeToken {
public:
    bool alive() const { return alive_.load(std::memory_order_relaxed); }

private:
    friend class Referable;
    template <class T>
    friend class Ref;
    constexpr explicit LifeToken(bool alive) : alive_(alive), holders_(alive ? 1 : 0) {}
    void hold() {
        if (this != &gone) holders_.fetch_add(1, std::memory_order_relaxed);
    }
    void letGo() {
        if (this != &gone && holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    std::atomic<bool> alive_;
    std::atomic<std::uint32_t> holders_; // the Refs, and the target while it is alive
    static LifeToken gone;               // what a target removed from the world hands out
};

inline LifeToken LifeToken::gone{false};

class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    // The token a new Ref holds (one hold taken for it).
    LifeToken* lifeToken() const {
        if (!token_) token_ = new LifeToken(true);
        token_->hold();
        return token_;
    }

protected:
    ~Referable() { expireReferences(); } // not virtual: a referable thing is never deleted as one

    // Called when the object is removed from the world: every Ref to it reads as empty from now on.
    void expireReferences() {
        if (token_ == &LifeToken::gone) return;
        if (token_) {
            token_->alive_.store(false, std::memory_order_relaxed);
            token_->letGo();
        }
        token_ = &LifeToken::gone;
    }

private:
    mutable LifeToken* token_ = nullptr; // none until the first Ref is taken
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : target_(other.target_), life_(other.life_) {
        if (life_) life_->hold();
    }
    Ref(Ref&& other) noexcept : target_(other.target_), life_(other.life_) {
        other.target_ = nullptr;
        other.life_ = nullptr;
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(target_, other.target_);
        std::swap(life_, other.life_);
        return *this;
    }
    ~Ref() {
        if (life_) life_->letGo();
    }

    T* get() const { return life_ && life_->alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* target_ = nullptr;
    LifeToken* life_ = nullptr;
};

} // namespace engine
