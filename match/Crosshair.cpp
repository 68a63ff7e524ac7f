#include "match/Crosshair.h"

#include "platform/character/Arena.h"
#include "platform/character/Inventory.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace match {

using engine::GameObject;

namespace {
constexpr float unarmedReach = 50.0f; // how far the aim line looks with no weapon in hand
}

void Crosshair::ShowHit(HitKind kind) {
    const engine::Ref<engine::GameObject>& marker =
        kind == HitKind::Kill ? KillMarker : kind == HitKind::Head ? HeadMarker : HitMarker;
    for (const auto* each : {&HitMarker, &HeadMarker, &KillMarker})
        if (GameObject* object = each->get(); object && each != &marker && object->activeSelf()) object->setActive(false);
    hideMarkerAt_ = engine().time().time + (kind == HitKind::Kill ? killMarkerSeconds : hitMarkerSeconds);
    lastHit = kind == HitKind::Kill ? "kill" : kind == HitKind::Head ? "head" : "body";
    shown_ = marker;
    if (marker) marker->setActive(true);
}

Crosshair* Crosshair::find(const engine::Engine& engine) {
    engine::GameObject* object = engine.find(objectName);
    return object ? object->getComponent<Crosshair>() : nullptr;
}

void Crosshair::update() {
    if (shown_ && shown_->activeSelf() && engine().time().time + engine::timeEpsilon >= hideMarkerAt_)
        shown_->setActive(false);
    if (!Player || !Camera) return;
    aim();
    place();
}

// The aim line of the player's input: its facing turned up by its pitch, from the eyes, stopped by
// the first wall, cover or character.
void Crosshair::aim() {
    auto* input = Player->gameObject().getComponent<engine::character::ShooterInput>();
    float radians = glm::radians(input ? input->pitch : 0.0f);
    glm::vec3 look = Player->forward() * std::cos(radians) + glm::vec3(0.0f, std::sin(radians), 0.0f);
    auto* inventory = Player->inventory();
    auto* weapon = inventory ? inventory->currentWeapon() : nullptr;
    glm::vec3 from = Player->eyePosition();
    aimPoint = from + look * (weapon ? weapon->def().range : unarmedReach);
    if (auto* arena = Player->arena()) {
        auto hit = arena->raycast(from, aimPoint, Player.get());
        if (hit.hit) aimPoint = hit.point;
    }
}

// The camera frames the whole screen; the crosshair's rectangle is pinned to its canvas's top-left
// corner and moved there in reference pixels.
void Crosshair::place() {
    const engine::Screen& screen = engine().screen();
    Camera->screenSize = {float(screen.width), float(screen.height)};
    glm::vec3 projected = Camera->worldToScreenPoint(aimPoint);
    if (projected.z <= 0.0f) return; // behind the camera: the crosshair stays where it was
    screenPoint = {projected.x, float(screen.height) - projected.y};
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    auto* canvas = gameObject().getComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    float scale = canvas->scaleFor(screen.width, screen.height, screen.pixelRatio);
    rect->anchoredPosition = screenPoint / (scale > 0.0f ? scale : 1.0f);
}

void Crosshair::describe(engine::Fields& fields) const {
    fields.add("Player", Player)
        .add("Camera", Camera)
        .add("HitMarker", HitMarker)
        .add("HeadMarker", HeadMarker)
        .add("KillMarker", KillMarker)
        .add("hitMarkerSeconds", hitMarkerSeconds)
        .add("killMarkerSeconds", killMarkerSeconds)
        .add("lastHit", lastHit)
        .add("aimPoint", aimPoint)
        .add("screenPoint", screenPoint);
}

} // namespace match
