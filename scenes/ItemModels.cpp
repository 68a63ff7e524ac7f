#include "scenes/ItemModels.h"

#include "platform/core/GameObject.h"
#include "platform/render/ItemModel.h"
#include "scenes/content/GameContent.h"

namespace scenes {

namespace {

engine::ItemSlot slotOf(profile::Category category) {
    switch (category) {
    case profile::Category::Skin: return engine::ItemSlot::Outfit;
    case profile::Category::Hair: return engine::ItemSlot::Hair;
    case profile::Category::Beard: return engine::ItemSlot::Beard;
    case profile::Category::Helmet: return engine::ItemSlot::Helmet;
    case profile::Category::Acess: return engine::ItemSlot::Accessory;
    case profile::Category::Pistol: return engine::ItemSlot::Pistol;
    case profile::Category::Rifle: return engine::ItemSlot::Rifle;
    case profile::Category::Knife: return engine::ItemSlot::Knife;
    }
    return engine::ItemSlot::Outfit;
}

} // namespace

engine::ItemModel& addItemModel(engine::GameObject& object, profile::Category category, const ItemRecord& item) {
    auto& model = object.addComponent<engine::ItemModel>();
    model.slot = slotOf(category);
    model.mesh = item.mesh;
    if (item.colour) model.colour = *item.colour;
    if (item.tone) model.tone = *item.tone;
    model.parts = item.parts;
    return model;
}

} // namespace scenes
