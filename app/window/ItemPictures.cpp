#include "app/window/ItemPictures.h"
#include "app/window/ShownComponents.h"

#include "platform/render/ItemPicture.h"
#include "platform/render/PictureShelf.h"
#include "platform/render/StagedPicture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <optional>

namespace app {

namespace {

// Each shown picture of kind T whose image names a picture not made yet, at its image's shape.
template <class T>
void makeShown(engine::Engine& engine, engine::PictureShelf& shelf) {
    for (auto* picture : shownInScene<T>(engine)) {
        auto* image = picture->gameObject().template getComponent<engine::Image>();
        auto* placed = picture->gameObject().template getComponent<engine::RectTransform>();
        if (!image || !placed || image->sprite.empty() || shelf.holds(image->sprite)) continue;
        engine::Rect rect = placed->rect();
        if (rect.width() < 1.0f || rect.height() < 1.0f) continue; // not laid out yet
        float aspect = rect.width() / rect.height(); // the layout scales both ways alike: one aspect on every screen
        if (std::optional<engine::PictureStage> stage = picture->stage(aspect))
            shelf.make(image->sprite, *stage, picture->background, aspect);
    }
}

} // namespace

void makeShownItemPictures(engine::Engine& engine, engine::PictureShelf& shelf) {
    engine::uiLayout(engine).layout(); // each picture is made at its image's shape
    makeShown<engine::ItemPicture>(engine, shelf);
    makeShown<engine::StagedPicture>(engine, shelf);
}

} // namespace app
