// Makes the kept pictures shown now whose pictures are not made yet (a shop's open list, the room
// cards): each image that names a picture and has an ItemPicture or a StagedPicture beside it,
// once, as wide for its height as the image.
#pragma once

namespace engine {
class Engine;
class PictureShelf;
} // namespace engine

namespace app {

void makeShownItemPictures(engine::Engine& engine, engine::PictureShelf& shelf);

} // namespace app
