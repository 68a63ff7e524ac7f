// An event of the ad network that handlers subscribe to. Each subscription is a token: dropping
// or resetting it unsubscribes its handler, so a behaviour that keeps its tokens as fields is
// unsubscribed when it is destroyed. A handler removed while the event is being raised is not
// called any more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void remove(std::uint64_t id) = 0;
};
} // namespace detail

// One subscription; move-only. Outliving its event is harmless.
class AdSubscription {
public:
    AdSubscription() = default;
    AdSubscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
    AdSubscription(AdSubscription&& other) noexcept
        : list_(std::exchange(other.list_, {})), id_(std::exchange(other.id_, 0)) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            list_ = std::exchange(other.list_, {});
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { reset(); }

    // Unsubscribes; the handler is never called again.
    void reset() {
        if (auto list = list_.lock()) list->remove(id_);
        list_.reset();
        id_ = 0;
    }
    explicit operator bool() const { return id_ != 0; }

private:
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] AdSubscription subscribe(Handler handler) { return list_->add(std::move(handler)); }
    std::size_t subscribers() const { return list_->size(); }

    // Calls every handler subscribed when the call began, in subscription order.
    void raise(Args... args) const {
        for (auto& [id, handler] : list_->snapshot())
            if (list_->contains(id)) (*handler)(args...);
    }

private:
    class List : public detail::SubscriberList, public std::enable_shared_from_this<List> {
    public:
        AdSubscription add(Handler handler) {
            std::lock_guard lock(mutex_);
            std::uint64_t id = nextId_++;
            handlers_.emplace(id, std::make_shared<Handler>(std::move(handler)));
            return AdSubscription(this->weak_from_this(), id);
        }
        void remove(std::uint64_t id) override {
            std::shared_ptr<Handler> removed; // let go of outside the lock
            std::lock_guard lock(mutex_);
            auto it = handlers_.find(id);
            if (it == handlers_.end()) return;
            removed = std::move(it->second);
            handlers_.erase(it);
        }
        bool contains(std::uint64_t id) const {
            std::lock_guard lock(mutex_);
            return handlers_.count(id) != 0;
        }
        std::size_t size() const {
            std::lock_guard lock(mutex_);
            return handlers_.size();
        }
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> snapshot() const {
            std::lock_guard lock(mutex_);
            return {handlers_.begin(), handlers_.end()};
        }

    private:
        mutable std::mutex mutex_;
        std::map<std::uint64_t, std::shared_ptr<Handler>> handlers_;
        std::uint64_t nextId_ = 1;
    };

    std::shared_ptr<List> list_ = std::make_shared<List>();
};

} // namespace engine
