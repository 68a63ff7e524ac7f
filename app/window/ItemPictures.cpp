#include "app/window/ItemPictures.h"
#include "app/window/ShownComponents.h"

#include "platform/render/ItemPicture.h"
#include "platform/render/PictureShelf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace app {

void makeShownItemPictures(engine::Engine& engine, engine::PictureShelf& shelf) {
    engine::uiLayout(engine).layout(); // each picture is made at its image's shape
    for (auto* picture : shownInScene<engine::ItemPicture>(engine)) {
        auto* image = picture->gameObject().getComponent<engine::Image>();
        auto* placed = picture->gameObject().getComponent<engine::RectTransform>();
        if (!image || !placed || image->sprite.empty() || shelf.holds(image->sprite)) continue;
        engine::Rect rect = placed->rect();
        if (rect.width() < 1.0f || rect.height() < 1.0f) continue; // not laid out yet
        float aspect = rect.width() / rect.height(); // the layout scales both ways alike: one aspect on every screen
        if (auto stage = picture->stage(aspect)) shelf.make(image->sprite, *stage, picture->background, aspect);
    }
}

} // namespace app
