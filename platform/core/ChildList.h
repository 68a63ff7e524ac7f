// The ordered children of an object, or the roots of a scene. Each object knows its slot, so taking
// one out costs the same however many siblings it has: the slot is left empty and skipped, and the
// empty slots are closed up, keeping the order, once they outnumber the objects (never during a walk
// of the slots, so a walk visits every object that stays). Most objects have no children: their
// list is one empty pointer until the first child comes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ChildList {
    using Slots = std::vector<std::unique_ptr<GameObject>>;

public:
    // Walks the objects in order, stepping over empty slots.
    class iterator {
    public:
        using value_type = std::unique_ptr<GameObject>;
        using reference = const std::unique_ptr<GameObject>&;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        reference operator*() const { return *at_; }
        const std::unique_ptr<GameObject>* operator->() const { return at_; }
        iterator& operator++() {
            ++at_;
            skipEmpty();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        friend class ChildList;
        iterator(const std::unique_ptr<GameObject>* at, const std::unique_ptr<GameObject>* end) : at_(at), end_(end) {
            skipEmpty();
        }
        void skipEmpty() {
            while (at_ != end_ && !*at_) ++at_;
        }
        const std::unique_ptr<GameObject>* at_ = nullptr;
        const std::unique_ptr<GameObject>* end_ = nullptr;
    };

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    std::size_t size() const { return held_ ? held_->count : 0; }
    bool empty() const { return size() == 0; }
    iterator begin() const { return held_ ? iterator(first(), last()) : iterator(); }
    iterator end() const { return held_ ? iterator(last(), last()) : iterator(); }
    const std::unique_ptr<GameObject>& front() const { return *begin(); }
    const std::unique_ptr<GameObject>& back() const { return held_->slots.back(); } // the last slot is never empty
    // The object at this position; immediate while no slot is empty, a walk otherwise.
    const std::unique_ptr<GameObject>& operator[](std::size_t index) const;
    std::size_t indexOf(const GameObject& object) const;

    void add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> take(GameObject& object);
    void clear() { held_.reset(); } // frees every object

    // Visits each object in order, stepping over those that the visits move out meanwhile; objects
    // added meanwhile are visited too.
    template <class Visit>
    void walk(Visit&& visit) const {
        if (!held_) return;
        WalkUnderWay underWay(*held_);
        for (std::size_t i = 0; i < held_->slots.size(); ++i)
            if (GameObject* object = held_->slots[i].get()) visit(*object);
    }

private:
    struct Held {
        Slots slots;
        std::size_t count = 0;
        int walks = 0; // walks under way: the slots stay where they are
    };
    struct WalkUnderWay {
        explicit WalkUnderWay(Held& held) : held_(held) { ++held_.walks; }
        ~WalkUnderWay() { --held_.walks; }
        WalkUnderWay(const WalkUnderWay&) = delete;
        WalkUnderWay& operator=(const WalkUnderWay&) = delete;
        Held& held_;
    };
    const std::unique_ptr<GameObject>* first() const { return held_->slots.data(); }
    const std::unique_ptr<GameObject>* last() const { return held_->slots.data() + held_->slots.size(); }
    void closeGaps();

    std::unique_ptr<Held> held_; // made with the first object
};

} // namespace engine
