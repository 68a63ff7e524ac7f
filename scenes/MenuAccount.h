// The menu's account panel: e-mail, password and user-name fields, their messages and the edit
// button, opened and closed by buttons. Paths: docs/menu-scene.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

void buildAccountPanel(engine::Engine& engine, engine::GameObject& canvas);

} // namespace scenes
