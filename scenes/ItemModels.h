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

engine::ItemModel& addItemModel(engine::GameObject& object, profile::Category category, const ItemRecord& item);

} // namespace scenes
