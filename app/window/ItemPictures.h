// Makes the kept pictures of the items shown now (a shop's open list) whose pictures are not made
// yet: each image that names a picture and has an ItemPicture beside it, once, as wide for its
// height as the image.
#pragma once

namespace engine {
class Engine;
class PictureShelf;
} // namespace engine

namespace app {

void makeShownItemPictures(engine::Engine& engine, engine::PictureShelf& shelf);

} // namespace app
