#include "app/window/ItemPictures.h"
#include "app/window/ShownComponents.h"

#include "platform/render/ItemPicture.h"
#include "platform/render/PictureShelf.h"
#include "platform/ui/Widgets.h"

namespace app {

void makeShownItemPictures(engine::Engine& engine, engine::PictureShelf& shelf) {
    for (auto* picture : shownInScene<engine::ItemPicture>(engine)) {
        auto* image = picture->gameObject().getComponent<engine::Image>();
        if (!image || image->sprite.empty() || shelf.holds(image->sprite)) continue;
        if (auto stage = picture->stage(engine::PictureShelf::aspect))
            shelf.make(image->sprite, *stage, picture->background);
    }
}

} // namespace app
