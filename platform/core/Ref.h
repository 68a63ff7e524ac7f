// Weak references between scene objects and components: a Ref reads as empty once its
// target is destroyed, so a stored reference can never dangle.
#pragma once

#include <memory>

namespace engine {

// Every referable thing owns a token; its destruction (or its end-of-frame removal) expires it.
struct LifeToken {};

class Referable {
public:
    Referable() : token_(std::make_shared<LifeToken>()) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return token_; }

protected:
    // Called when the object is removed from the world: every Ref to it reads as empty from now on.
    void expireReferences() { token_.reset(); }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifeToken() : std::weak_ptr<LifeToken>{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

} // namespace engine
