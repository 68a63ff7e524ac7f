/*
 * Keeps children in order in a vector whose slots may be empty, with each object storing its own
 * slot number. add() and take() keep that number, the count and a filled last slot in step;
 * positions equal slots only while no slot is empty.
 */
#include "platform/core/ChildList.h"

#include "platform/core/GameObject.h"

#include <cassert>

namespace engine {

ChildList::~ChildList() = default;

const std::unique_ptr<GameObject>& ChildList::operator[](std::size_t index) const {
    assert(index < count_ && "a child position past the last child");
    if (count_ == slots_.size()) return slots_[index];
    auto it = begin();
    for (; index > 0; --index) ++it;
    return *it;
}

std::size_t ChildList::indexOf(const GameObject& object) const {
    assert(object.slot_ < slots_.size() && slots_[object.slot_].get() == &object);
    if (count_ == slots_.size()) return object.slot_;
    std::size_t index = 0;
    for (std::size_t i = 0; i < object.slot_; ++i)
        if (slots_[i]) ++index;
    return index;
}

void ChildList::add(std::unique_ptr<GameObject> object) {
    object->slot_ = slots_.size();
    slots_.push_back(std::move(object));
    ++count_;
}

std::unique_ptr<GameObject> ChildList::take(GameObject& object) {
    assert(object.slot_ < slots_.size() && slots_[object.slot_].get() == &object && "not one of these children");
    std::unique_ptr<GameObject> taken = std::move(slots_[object.slot_]);
    --count_;
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    // With 10 slots and 4 objects, 6 gaps outnumber 4 and are closed. A walk holds this off, since
    // moving objects to lower slots would make its index skip some.
    if (walks_ == 0 && slots_.size() - count_ > count_) closeGaps();
    return taken;
}

void ChildList::closeGaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        // The object must learn its new slot, or the next take() would empty a sibling's.
        slots_[i]->slot_ = kept;
        if (i != kept) slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    slots_.resize(kept);
}

} // namespace engine
