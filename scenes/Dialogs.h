// Placing the screens' panels in scene builders: a dialog dims the whole screen and takes every
// touch landing on it, with a frame in the middle that its controls stand on.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// The sort order of the dialogs' canvases: over the screens they stand on, whatever was built after.
inline constexpr int dialogSortOrder = 50;

// Makes `panel` a dialog: a canvas of its own drawn over the others, a dim picture over the whole
// screen that blocks touches, and a first child "Frame" of frameSize reference pixels in the
// middle. Answers the frame.
engine::GameObject& makeDialog(engine::Engine& engine, engine::GameObject& panel, glm::vec2 frameSize);

// A widget of `size` whose centre stands `at` reference pixels from its parent's centre.
void placeCentred(engine::GameObject& object, glm::vec2 at, glm::vec2 size);

} // namespace scenes
