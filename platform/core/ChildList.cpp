/*
 * Keeps children in slots whose numbers the objects themselves store in slot_, so whatever moves
 * an object to another slot must update that number too. While the count equals the number of
 * slots, a position is a slot number; with gaps, both lookups count the objects instead.
 */
#include "platform/core/ChildList.h"

#include "platform/core/GameObject.h"

#include <cassert>

namespace engine {

// Defined here because freeing the children needs the complete GameObject.
ChildList::~ChildList() = default;

const std::unique_ptr<GameObject>& ChildList::operator[](std::size_t index) const {
    assert(index < size() && "a child position past the last child");
    if (held_->count == held_->slots.size()) return held_->slots[index];
    auto it = begin();
    for (; index > 0; --index) ++it;
    return *it;
}

std::size_t ChildList::indexOf(const GameObject& object) const {
    assert(held_ && object.slot_ < held_->slots.size() && held_->slots[object.slot_].get() == &object);
    if (held_->count == held_->slots.size()) return object.slot_;
    std::size_t index = 0;
    for (std::size_t i = 0; i < object.slot_; ++i)
        if (held_->slots[i]) ++index;
    return index;
}

// The slots grow by half as many again, not twice over: a bot's list of 33 pistols keeps 38 slots,
// not 64.
void ChildList::add(std::unique_ptr<GameObject> object) {
    if (!held_) held_ = std::make_unique<Held>();
    Slots& slots = held_->slots;
    // The added 2 lets an empty list grow at all: the room asked for runs 2, 5, 9, 15, 24, 38.
    if (slots.size() == slots.capacity()) slots.reserve(slots.size() + slots.size() / 2 + 2);
    object->slot_ = std::uint32_t(slots.size());
    slots.push_back(std::move(object));
    ++held_->count;
}

std::unique_ptr<GameObject> ChildList::take(GameObject& object) {
    assert(held_ && object.slot_ < held_->slots.size() && held_->slots[object.slot_].get() == &object &&
           "not one of these children");
    Slots& slots = held_->slots;
    std::unique_ptr<GameObject> taken = std::move(slots[object.slot_]);
    --held_->count;
    while (!slots.empty() && !slots.back()) slots.pop_back();
    // With 5 slots and 2 objects left, the 3 gaps outnumber the objects and are closed. During a
    // walk they wait for a later take(), as moving objects down would make the walk's index skip
    // some.
    if (held_->walks == 0 && slots.size() - held_->count > held_->count) closeGaps();
    return taken;
}

void ChildList::closeGaps() {
    Slots& slots = held_->slots;
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        slots[i]->slot_ = kept;
        if (i != kept) slots[kept] = std::move(slots[i]);
        ++kept;
    }
    slots.resize(kept);
}

} // namespace engine
