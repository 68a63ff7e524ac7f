/*
 * Adds an ItemModel component to the object, hands it the look from the item's record and answers
 * the component.
 */
#include "scenes/ItemModels.h"

#include "platform/core/GameObject.h"
#include "platform/render/ItemModel.h"
#include "scenes/content/GameContent.h"

namespace scenes {

engine::ItemModel& addItemModel(engine::GameObject& object, const ItemRecord& item) {
    auto& model = object.addComponent<engine::ItemModel>();
    model.setLook(item.look);
    return model;
}

} // namespace scenes
