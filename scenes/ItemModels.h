// Gives an item's model object the look its content describes, so the figure that wears or holds
// it shows it.
#pragma once

#include "profile/ItemCategory.h"

namespace engine {
class GameObject;
class ItemModel;
} // namespace engine

namespace scenes {

struct ItemRecord;

// The model shares the item's look with every other copy of the item.
engine::ItemModel& addItemModel(engine::GameObject& object, const ItemRecord& item);

} // namespace scenes
