// Pops floating texts (the damage numbers) on the touch-controls canvas at the screen position of
// a point in the world. A static utility: Initialize() finds the canvas and the text template,
// CreateFloatingText() makes one copy. References are weak, so after a scene change the canvas is
// simply looked up again.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

#include <string>

namespace engine {
class Engine;
}

namespace match {

class FloatingTextControler {
public:
    static constexpr char templatePath[] = "Prefab/PoupupTextParent";
    static constexpr char canvasName[] = "TouchControlsCanvas"; // the touch-controls layer's screen canvas
    static constexpr const char* cameraName = engine::Camera::mainName; // the camera that draws the arena

    static std::string poupupText;                 // the text template's resource path; empty until found
    static engine::Ref<engine::GameObject> canvas; // the touch-controls canvas

    static void Initialize(engine::Engine& engine);
    // Pops text at the screen position of location; nothing when there is no canvas, template or
    // camera, or when the point lies behind the camera.
    static engine::GameObject* CreateFloatingText(const std::string& text, const engine::GameObject& location);

private:
    static bool ready(engine::Engine& engine);
    static engine::Camera* mainCamera(engine::Engine& engine);
};

} // namespace match
