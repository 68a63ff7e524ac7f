// Creating floating texts over the touch-controls canvas.
#include "match/FloatingTextControler.h"

#include "match/DamageText.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"

#include <glm/mat4x4.hpp>

namespace match {

std::string FloatingTextControler::poupupText;
engine::Ref<engine::GameObject> FloatingTextControler::canvas;

// Runs at the start of every hooked body part, so it must bear repetition: each call simply looks
// up both shared values afresh.
void FloatingTextControler::Initialize(engine::Engine& engine) {
    engine.log().log("Inicializou");
    canvas = engine.find(canvasName);
    poupupText = engine.hasTemplate(templatePath) ? templatePath : "";
}

// A canvas of another scene reads as empty once that scene is gone: look it up again.
bool FloatingTextControler::ready(engine::Engine& engine) {
    // The statics outlive an engine, so a canvas that is alive but belongs to another engine is
    // replaced too.
    if (!canvas || &canvas->engine() != &engine) canvas = engine.find(canvasName);
    if (poupupText.empty() || !engine.hasTemplate(poupupText))
        poupupText = engine.hasTemplate(templatePath) ? templatePath : "";
    return canvas && !poupupText.empty();
}

engine::Camera* FloatingTextControler::mainCamera(engine::Engine& engine) {
    engine::GameObject* object = engine.find(cameraName);
    return object ? object->getComponent<engine::Camera>() : nullptr;
}

// Every check that can fail for want of a place comes before the copy is made, so none is left
// stray on the canvas. The caller gets a pointer to an object that its own DamageText later
// destroys; don't keep it.
engine::GameObject* FloatingTextControler::CreateFloatingText(const std::string& text,
                                                              const engine::GameObject& location) {
    engine::Engine& engine = location.engine();
    if (!ready(engine)) return nullptr;
    engine::Camera* camera = mainCamera(engine);
    if (!camera) return nullptr;
    glm::vec3 screen = camera->worldToScreenPoint(engine::worldPosition(location));
    if (screen.z <= 0.0f) return nullptr; // behind the camera: no place on the screen
    engine::GameObject* copy = engine.instantiate(poupupText);
    if (!copy) return nullptr;
    copy->setParent(canvas.get());
    // The position is stored relative to the canvas, so the screen pixel goes through the inverse
    // of the canvas's matrix. For a canvas at the origin scaled by 2, pixel (800, 400) becomes
    // local (400, 200). The depth is dropped to 0, and w = 1 lets the canvas's translation count.
    glm::mat4 toCanvas = glm::inverse(engine::worldMatrix(*canvas));
    copy->transform().localPosition = glm::vec3(toCanvas * glm::vec4(screen.x, screen.y, 0.0f, 1.0f));
    if (auto* damage = copy->getComponent<DamageText>()) damage->SetText(text);
    return copy;
}

} // namespace match
