/*
 * Paints the match as flat shapes on ImGui's background draw list and records boxes, characters
 * and floating texts with their window rectangles. ArenaView::draw() finds the arena and the
 * camera, then builds a Projection that the box, shot and character drawing share to turn world
 * points into window pixels. Nothing here tests depth, so the order of the calls is the stacking
 * order: boxes, shots, characters, texts. An ImGui frame must be in progress.
 */
#include "app/window/ArenaView.h"

#include "app/ObjectPath.h"
#include "match/FloatingTextControler.h"
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>

namespace app {

namespace {

using engine::character::BoxKind;

// The side colours: the player's side first, then the bots' sides.
const std::array<ImU32, 4> sideColours{IM_COL32(70, 160, 255, 255), IM_COL32(240, 80, 60, 255),
                                       IM_COL32(250, 200, 40, 255), IM_COL32(170, 90, 230, 255)};

ImU32 boxColour(BoxKind kind) {
    switch (kind) {
    case BoxKind::Floor: return IM_COL32(52, 58, 50, 255);
    case BoxKind::Wall: return IM_COL32(150, 150, 160, 255);
    case BoxKind::Cover: return IM_COL32(150, 110, 70, 255);
    }
    return IM_COL32(255, 0, 255, 255);
}

// The first camera met in the order of the active scene's roots; on null, draw() leaves the frame
// without an arena.
engine::Camera* arenaCamera(engine::Engine& engine) {
    for (auto& root : engine.activeScene().roots())
        if (auto* camera = root->getComponentInChildren<engine::Camera>(); camera) return camera;
    return nullptr;
}

// Walks depth first and appends to found without clearing it, so draw() can gather over several
// roots. An inactive object ends the walk there, which leaves out its whole subtree.
template <class T>
void collect(engine::GameObject& object, std::vector<T*>& found) {
    if (!object.activeInHierarchy()) return;
    if (auto* component = object.getComponent<T>()) found.push_back(component);
    for (auto& child : object.children()) collect(*child, found);
}

class Projection {
public:
    Projection(engine::Camera& camera, ImVec2 display) : camera_(camera), display_(display) {
        // This changes the scene's own camera, so the size stays set after the Projection is gone.
        camera_.screenSize = {display.x, display.y}; // the camera frames the window, so its pixels are the window's
    }
    // Window pixels (top-down rows), or nothing for a point behind the camera.
    std::optional<ImVec2> operator()(const glm::vec3& world) const {
        glm::vec3 screen = camera_.worldToScreenPoint(world);
        if (screen.z <= 0.0f) return std::nullopt;
        // Flips the rows: on a display 1080 pixels high, screen y 1000 becomes row 80.
        return ImVec2(screen.x, display_.y - screen.y);
    }

private:
    engine::Camera& camera_;
    ImVec2 display_;
};

// Draws only the top face, at local height +h.y. The world matrix turns the corners, so a rotated
// box is a turned quad, while the recorded rectangle is its upright bounds.
void drawBox(ImDrawList& draw, const Projection& project, const engine::character::StaticBox& box, DrawnItems& drawn) {
    glm::mat4 world = engine::worldMatrix(box.gameObject());
    glm::vec3 h = box.halfExtents;
    std::array<ImVec2, 4> corners;
    ImVec2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
    int i = 0;
    // The corners go round the face in order, as AddConvexPolyFilled needs an outline that does
    // not cross itself.
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        auto at = project(glm::vec3(world * glm::vec4(c.x * h.x, h.y, c.y * h.z, 1.0f)));
        // One corner behind the camera drops the whole box, from the picture and the record alike.
        if (!at) return;
        corners[std::size_t(i++)] = *at;
        min = ImVec2(std::min(min.x, at->x), std::min(min.y, at->y));
        max = ImVec2(std::max(max.x, at->x), std::max(max.y, at->y));
    }
    draw.AddConvexPolyFilled(corners.data(), 4, boxColour(box.kind));
    const char* kind = box.kind == BoxKind::Floor ? "floor" : box.kind == BoxKind::Wall ? "wall" : "cover";
    drawn.add({kind, objectPath(box.gameObject()), "", min.x, min.y, max.x, max.y});
}

void drawCharacter(ImDrawList& draw, const Projection& project, const engine::character::Character& character,
                   DrawnItems& drawn) {
    auto centre = project(character.position());
    auto edge = project(character.position() + glm::vec3(character.radius, 0.0f, 0.0f));
    auto nose = project(character.position() + character.forward() * (character.radius * 2.2f));
    if (!centre || !edge || !nose) return;
    // Adding both offsets gives the radius whichever window axis world x falls on: 12 across and 0
    // down gives 12. An edge only 3 pixels away gives 4, so a distant character stays visible.
    float radius = std::max(4.0f, std::abs(edge->x - centre->x) + std::abs(edge->y - centre->y));
    // A side out of range takes the nearest colour: -1 gets the first, 7 the fourth.
    ImU32 colour = sideColours[std::size_t(std::clamp(character.side, 0, int(sideColours.size()) - 1))];
    bool alive = character.alive();
    // Alpha is the top byte of the packed colour; it is replaced by 0x60, 96 of 255, so the dead
    // look faded.
    if (!alive) colour = (colour & 0x00FFFFFF) | 0x60000000;
    draw.AddCircleFilled(*centre, radius, colour, 20);
    if (character.gameObject().name() == "Player") draw.AddCircle(*centre, radius + 2.0f, IM_COL32_WHITE, 20, 2.0f);
    if (alive) draw.AddLine(*centre, *nose, IM_COL32_WHITE, 2.0f);
    drawn.add({"character", objectPath(character.gameObject()),
               alive ? "side " + std::to_string(character.side) : "dead", centre->x - radius, centre->y - radius,
               centre->x + radius, centre->y + radius});
}

// The floating texts stand on the touch-controls canvas at their own pixel positions (bottom-up).
void drawFloatingTexts(ImDrawList& draw, engine::Engine& engine, ImVec2 display, DrawnItems& drawn) {
    engine::GameObject* canvas = engine.find(match::FloatingTextControler::canvasName);
    if (!canvas) return;
    std::vector<engine::Text*> texts;
    collect(*canvas, texts);
    for (auto* text : texts) {
        glm::vec3 at = engine::worldPosition(text->gameObject());
        // The test is on the anchor, not the text's rectangle, so a text near the border may be
        // partly cut off.
        if (text->text.empty() || at.x < 0.0f || at.y < 0.0f || at.x > display.x || at.y > display.y) continue;
        ImVec2 size = ImGui::CalcTextSize(text->text.c_str());
        // Centres the text on its anchor and rests its bottom edge there: a 40 by 18 text at (500,
        // 300) on a 1080-high display starts at (480, 762).
        ImVec2 place(at.x - size.x * 0.5f, display.y - at.y - size.y);
        draw.AddText(place, IM_COL32(255, 240, 120, 255), text->text.c_str());
        drawn.add({"floating", objectPath(text->gameObject()), text->text, place.x, place.y, place.x + size.x,
                   place.y + size.y});
    }
}

} // namespace

void ArenaView::draw(DrawnItems& drawn) {
    auto* arena = engine::character::Arena::of(engine_);
    engine::Camera* camera = arenaCamera(engine_);
    if (!arena || !camera) return;
    ImVec2 display = ImGui::GetIO().DisplaySize;
    Projection project(*camera, display);
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();

    std::vector<engine::character::StaticBox*> boxes;
    collect(arena->gameObject(), boxes);
    // The sort is stable, so overlapping boxes of one kind keep the order collect() found them in.
    std::stable_sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->kind < b->kind; }); // floor first
    for (auto* box : boxes) drawBox(draw, project, *box, drawn);

    // Shots leave no entry in drawn, and one with either end behind the camera is skipped.
    for (const auto& shot : arena->recentShots()) {
        auto from = project(shot.from);
        auto to = project(shot.to);
        if (from && to)
            draw.AddLine(*from, *to, shot.hitBody ? IM_COL32(255, 120, 90, 220) : IM_COL32(255, 255, 200, 140), 1.5f);
    }
    std::vector<engine::character::Character*> characters;
    // Boxes come from under the arena's object only, but characters from every root of the scene.
    for (auto& root : engine_.activeScene().roots()) collect(*root, characters);
    for (auto* character : characters) drawCharacter(draw, project, *character, drawn);
    drawFloatingTexts(draw, engine_, display, drawn);
}

} // namespace app
