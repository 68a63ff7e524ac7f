/*
 * Builds the coin as one object with a single image, the "coin" sprite coloured gold, so callers
 * have one rectangle to place.
 */
#include "scenes/CoinIcon.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace scenes {

engine::GameObject& makeCoinIcon(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& icon = engine.createObject("CoinIcon", &parent);
    auto& image = icon.addComponent<engine::Image>();
    image.color = {1.0f, 0.8f, 0.2f, 1.0f};
    image.sprite = "coin";
    return icon;
}

} // namespace scenes
