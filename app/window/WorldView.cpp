#include "app/window/WorldView.h"
#include "app/window/CharacterLook.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "match/FloatingTextControler.h"
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/StaticBox.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"
#include "platform/render/Figure.h"
#include "platform/render/ItemModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace app {

namespace {

using engine::character::BoxKind;

// The sides' colours: the player's side first, then the bots' sides.
const std::array<glm::vec4, 4> sideColours{glm::vec4(0.2f, 0.5f, 1.0f, 1), glm::vec4(0.9f, 0.25f, 0.2f, 1),
                                           glm::vec4(0.95f, 0.75f, 0.15f, 1), glm::vec4(0.65f, 0.35f, 0.9f, 1)};

glm::vec4 sideColour(int side) { return sideColours[std::size_t(std::clamp(side, 0, int(sideColours.size()) - 1))]; }

glm::vec4 boxColour(BoxKind kind) {
    switch (kind) {
    case BoxKind::Floor: return {0.36f, 0.4f, 0.33f, 1};
    case BoxKind::Wall: return {0.68f, 0.68f, 0.72f, 1};
    case BoxKind::Cover: return {0.62f, 0.45f, 0.28f, 1};
    }
    return {1, 0, 1, 1};
}

const char* boxKindName(BoxKind kind) {
    return kind == BoxKind::Floor ? "floor" : kind == BoxKind::Wall ? "wall" : "cover";
}

engine::Camera* sceneCamera(engine::Engine& engine) {
    if (auto* main = engine.find(match::FloatingTextControler::cameraName))
        if (auto* camera = main->getComponent<engine::Camera>()) return camera;
    for (auto& root : engine.activeScene().roots())
        if (root->activeInHierarchy())
            if (auto* camera = root->getComponentInChildren<engine::Camera>(); camera) return camera;
    return nullptr;
}

// Screen rectangles (top-down rows) of what the camera shows, from world points.
class ScreenBounds {
public:
    ScreenBounds(const engine::Camera& camera, float height) : camera_(camera), height_(height) {}
    void add(const glm::vec3& world) {
        glm::vec3 screen = camera_.worldToScreenPoint(world);
        if (screen.z <= camera_.nearClip) {
            behind_ = true;
            return;
        }
        low_ = glm::min(low_, glm::vec2(screen.x, height_ - screen.y));
        high_ = glm::max(high_, glm::vec2(screen.x, height_ - screen.y));
    }
    void addShapes(const std::vector<engine::MeshDraw>& meshes, std::size_t from) {
        for (std::size_t i = from; i < meshes.size(); ++i)
            for (int c = 0; c < 8; ++c)
                add(glm::vec3(meshes[i].model * glm::vec4((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                                          (c & 4) ? 0.5f : -0.5f, 1.0f)));
    }
    // The part on a screen of this size, or nothing when none of it is in front and on the screen.
    std::optional<std::array<float, 4>> onScreen(float width) const {
        if (low_.x > high_.x) return std::nullopt;
        std::array<float, 4> rect{std::max(low_.x, 0.0f), std::max(low_.y, 0.0f), std::min(high_.x, width),
                                  std::min(high_.y, height_)};
        if (rect[0] >= rect[2] || rect[1] >= rect[3]) return std::nullopt;
        return rect;
    }
    bool partlyBehind() const { return behind_; }

private:
    const engine::Camera& camera_;
    float height_;
    glm::vec2 low_{std::numeric_limits<float>::max()}, high_{std::numeric_limits<float>::lowest()};
    bool behind_ = false;
};

void addBoxes(engine::Engine& engine, const engine::Camera& camera, glm::vec2 screen, engine::DrawList& list,
              DrawnItems& drawn) {
    for (auto* box : shownInScene<engine::character::StaticBox>(engine)) {
        glm::mat4 model = glm::scale(engine::worldMatrix(box->gameObject()), box->halfExtents * 2.0f);
        std::size_t first = list.meshes.size();
        list.meshes.push_back({engine::MeshShape::Box, model, boxColour(box->kind), box->kind != BoxKind::Floor});
        ScreenBounds bounds(camera, screen.y);
        bounds.addShapes(list.meshes, first);
        if (auto rect = bounds.onScreen(screen.x))
            drawn.add({boxKindName(box->kind), objectPath(box->gameObject()), "", (*rect)[0], (*rect)[1], (*rect)[2],
                       (*rect)[3]});
    }
}

void addMeshes(engine::Engine& engine, engine::DrawList& list) {
    for (auto* mesh : shownInScene<engine::MeshRenderer>(engine)) {
        glm::mat4 model = glm::translate(engine::worldMatrix(mesh->gameObject()), mesh->offset);
        list.meshes.push_back({mesh->mesh, glm::scale(model, mesh->size), mesh->colour});
    }
}

engine::FigurePose poseOf(const engine::character::Character& character, double now) {
    engine::FigurePose pose;
    pose.walking = character.moving() && character.alive() ? 1.0f : 0.0f;
    pose.stride = float(std::fmod(now * 9.0, 2.0 * 3.14159265358979));
    auto* inventory = character.gameObject().getComponent<engine::character::Inventory>();
    if (auto* weapon = inventory ? inventory->currentWeapon() : nullptr; weapon && weapon->lastShotTime() >= 0.0)
        pose.kick = float(std::clamp(1.0 - (now - weapon->lastShotTime()) / 0.12, 0.0, 1.0));
    auto* health = character.gameObject().getComponent<engine::character::Health>();
    if (health && health->dead) pose.fallen = float(std::clamp((now - health->deathTime()) / 0.5, 0.0, 1.0));
    if (auto* input = character.gameObject().getComponent<engine::character::ShooterInput>())
        pose.aimPitch = std::clamp(input->pitch, -40.0f, 40.0f);
    return pose;
}

struct Muzzle {
    const engine::character::Character* character;
    glm::vec3 at;
};

std::vector<Muzzle> addCharacters(engine::Engine& engine, const engine::Camera& camera, glm::vec2 screen,
                                  engine::DrawList& list, DrawnItems& drawn) {
    std::vector<Muzzle> muzzles;
    double now = engine.time().time;
    for (auto* character : shownInScene<engine::character::Character>(engine)) {
        engine::FigureLook look = characterLook(*character, sideColour(character->side));
        std::size_t first = list.meshes.size();
        glm::vec3 muzzle = engine::addFigure(list, engine::worldMatrix(character->gameObject()), look,
                                             poseOf(*character, now));
        muzzles.push_back({character, muzzle});
        ScreenBounds bounds(camera, screen.y);
        bounds.addShapes(list.meshes, first);
        auto rect = bounds.onScreen(screen.x);
        if (!rect) continue;
        DrawnItem item{"character", objectPath(character->gameObject()),
                       character->alive() ? "side " + std::to_string(character->side) : "dead",
                       (*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
        // Seen: nothing static stands between the camera and the middle of the body or the head.
        glm::vec3 eye = engine::worldPosition(camera.gameObject());
        auto* arena = character->arena();
        bool seen = !arena || arena->lineOfSight(eye, character->aimPoint()) ||
                    arena->lineOfSight(eye, character->eyePosition() + glm::vec3(0.0f, 0.15f, 0.0f));
        item.more = {{"side", character->side}, {"alive", character->alive()}, {"seen", seen}};
        drawn.add(std::move(item));
    }
    return muzzles;
}

// A shot starts at its shooter's eyes; its tracer starts at the muzzle of the character nearest them.
const Muzzle* shooterOf(const engine::character::Arena::ShotTrace& shot, const std::vector<Muzzle>& muzzles) {
    const Muzzle* best = nullptr;
    float nearest = 1.5f;
    for (const Muzzle& muzzle : muzzles) {
        float distance = glm::length(muzzle.character->eyePosition() - shot.from);
        if (distance < nearest) nearest = distance, best = &muzzle;
    }
    return best;
}

std::optional<glm::vec2> screenPoint(const engine::Camera& camera, glm::vec2 screen, const glm::vec3& world) {
    glm::vec3 at = camera.worldToScreenPoint(world);
    if (at.z <= camera.nearClip) return std::nullopt;
    return glm::vec2(at.x, screen.y - at.y);
}

nlohmann::json pointJson(const std::optional<glm::vec2>& point) {
    return point ? nlohmann::json::array({point->x, point->y}) : nlohmann::json(nullptr);
}

void addShots(engine::Engine& engine, const engine::Camera& camera, glm::vec2 screen,
              const std::vector<Muzzle>& muzzles, engine::DrawList& list, DrawnItems& drawn) {
    auto* arena = engine::character::Arena::of(engine);
    if (!arena) return;
    double now = engine.time().time;
    glm::vec3 eye = engine::worldPosition(camera.gameObject());
    for (const auto& shot : arena->recentShots()) {
        float fade = float(std::clamp(1.0 - (now - shot.time) / engine::character::Arena::shotTraceSeconds, 0.0, 1.0));
        if (fade <= 0.0f) continue;
        const Muzzle* shooter = shooterOf(shot, muzzles);
        glm::vec3 start = shooter ? shooter->at : shot.from;
        glm::vec4 tint = shot.hitBody ? glm::vec4(1.0f, 0.45f, 0.3f, 0.9f) : glm::vec4(1.0f, 0.92f, 0.55f, 0.85f);
        list.lines.push_back({start, shot.to, tint * glm::vec4(1, 1, 1, fade), 0.035f});
        if (now - shot.time < 0.07) list.sprites.push_back({start, glm::vec4(1.0f, 0.8f, 0.3f, 0.95f), 0.16f});
        if (shot.stopped) {
            glm::vec3 towardsEye = glm::normalize(eye - shot.to);
            glm::vec4 mark = shot.hitBody ? glm::vec4(0.75f, 0.05f, 0.05f, 0.9f) : glm::vec4(0.1f, 0.1f, 0.1f, 0.8f);
            list.sprites.push_back({shot.to + towardsEye * 0.05f, mark * glm::vec4(1, 1, 1, fade), 0.08f});
        }
        auto from = screenPoint(camera, screen, start);
        auto to = screenPoint(camera, screen, shot.to);
        DrawnItem item{"tracer", shooter ? objectPath(shooter->character->gameObject()) : "",
                       shot.hitBody ? "body" : shot.stopped ? "blocked" : "missed", 0, 0, 0, 0};
        if (from && to) {
            item.x0 = std::min(from->x, to->x), item.y0 = std::min(from->y, to->y);
            item.x1 = std::max(from->x, to->x), item.y1 = std::max(from->y, to->y);
        }
        item.more = {{"worldStart", {start.x, start.y, start.z}},
                     {"worldEnd", {shot.to.x, shot.to.y, shot.to.z}},
                     {"screenStart", pointJson(from)},
                     {"screenEnd", pointJson(to)}};
        drawn.add(std::move(item));
    }
}

// The floating texts stand on the touch-controls canvas at their own pixel positions (bottom-up).
void drawFloatingTexts(engine::Engine& engine, glm::vec2 screen, DrawnItems& drawn) {
    engine::GameObject* canvas = engine.find(match::FloatingTextControler::canvasName);
    if (!canvas) return;
    std::vector<engine::Text*> texts;
    collectShown(*canvas, texts);
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    ImFont* font = ImGui::GetFont();
    float pixels = std::max(14.0f, screen.y * 0.045f); // as large on every screen, for its height
    float outline = std::max(1.0f, pixels * 0.06f);
    for (auto* text : texts) {
        if (text->gameObject().getComponent<engine::RectTransform>()) continue; // a control's label: the screens draw it
        glm::vec3 at = engine::worldPosition(text->gameObject());
        if (text->text.empty() || at.x < 0.0f || at.y < 0.0f || at.x > screen.x || at.y > screen.y) continue;
        ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text->text.c_str());
        ImVec2 place(at.x - size.x * 0.5f, screen.y - at.y - size.y);
        for (ImVec2 step : {ImVec2(-1, -1), ImVec2(1, -1), ImVec2(-1, 1), ImVec2(1, 1), ImVec2(0, -1), ImVec2(0, 1),
                            ImVec2(-1, 0), ImVec2(1, 0)}) // a dark outline keeps it readable on any ground
            draw.AddText(font, pixels, ImVec2(place.x + step.x * outline, place.y + step.y * outline),
                         IM_COL32(20, 12, 8, 255), text->text.c_str());
        draw.AddText(font, pixels, place, IM_COL32(255, 236, 90, 255), text->text.c_str());
        drawn.add({"floating", objectPath(text->gameObject()), text->text, place.x, place.y, place.x + size.x,
                   place.y + size.y});
    }
}

// The menu's models: every item model switched on outside a character, and the object that holds them.
struct MenuModels {
    std::vector<const engine::ItemModel*> models;
    engine::GameObject* holder = nullptr;
};
void collectModels(engine::GameObject& object, MenuModels& found, int depth) {
    if (!object.activeInHierarchy() || object.getComponent<engine::character::Character>()) return;
    if (auto* model = object.getComponent<engine::ItemModel>()) {
        found.models.push_back(model);
        // variant -> container -> applier -> the dressed character
        engine::GameObject* holder = object.parent() ? object.parent()->parent() : nullptr;
        if (holder && holder->parent()) holder = holder->parent();
        if (!found.holder) found.holder = holder;
    }
    for (auto& child : object.children()) collectModels(*child, found, depth + 1);
}

// The slot the preview is drawn in: the widget "PreviewSlot" once the menu lays one out, else a
// rectangle in the middle of the screen.
std::array<float, 4> previewRect(engine::Engine& engine, glm::vec2 screen) {
    if (auto* slot = engine.find("PreviewSlot"))
        if (auto* placed = slot->getComponent<engine::RectTransform>()) {
            engine::Rect rect = placed->rect();
            if (rect.width() >= 8.0f && rect.height() >= 8.0f)
                return {std::max(rect.x0, 0.0f), std::max(rect.y0, 0.0f), std::min(rect.x1, screen.x),
                        std::min(rect.y1, screen.y)};
        }
    float w = screen.x * 0.26f, h = screen.y * 0.62f;
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, (screen.x + w) * 0.5f, (screen.y + h) * 0.5f};
}

// A panel that blocks touches, drawn after the preview's slot and over it, hides the preview: the
// preview is drawn over the widgets, so it would otherwise show through dialogs and shop windows.
bool previewCovered(engine::Engine& engine) {
    engine::GameObject* slotObject = engine.find("PreviewSlot");
    auto* slot = slotObject ? slotObject->getComponent<engine::RectTransform>() : nullptr;
    if (!slot) return false;
    engine::Rect area = slot->rect();
    bool passedSlot = false, covered = false;
    engine::uiLayout(engine).forEachShown([&](engine::RectTransform& widget) {
        if (&widget == slot) passedSlot = true;
        else if (passedSlot && widget.blocksTouches) {
            engine::Rect panel = widget.rect();
            if (panel.x0 < area.x1 && area.x0 < panel.x1 && panel.y0 < area.y1 && area.y0 < panel.y1) covered = true;
        }
    });
    return covered;
}

} // namespace

bool WorldView::gatherScene(int width, int height, DrawnItems& drawn) {
    list_.clear();
    engine::Camera* camera = sceneCamera(engine_);
    if (!camera || !engine::character::Arena::of(engine_)) return false;
    glm::vec2 screen{float(width), float(height)};
    camera->screenSize = screen; // the camera frames the window, so its pixels are the window's
    setup_ = {camera->viewMatrix(), camera->projectionMatrix(screen.x / screen.y),
              engine::worldPosition(camera->gameObject())};
    viewport_ = {0, 0, width, height};
    addBoxes(engine_, *camera, screen, list_, drawn);
    addMeshes(engine_, list_);
    std::vector<Muzzle> muzzles = addCharacters(engine_, *camera, screen, list_, drawn);
    addShots(engine_, *camera, screen, muzzles, list_, drawn);
    drawFloatingTexts(engine_, screen, drawn);
    return true;
}

bool WorldView::gatherPreview(int width, int height, DrawnItems& drawn) {
    list_.clear();
    MenuModels found;
    for (auto& root : engine_.activeScene().roots()) collectModels(*root, found, 0);
    if (found.models.empty() || previewCovered(engine_)) return false;
    engine::FigureLook look;
    look.band = look.outfit;
    for (const auto* model : found.models) model->dress(look);
    look.band = look.outfit * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    float turn = float(std::fmod(engine_.time().time * 0.5, 2.0 * 3.14159265358979)) + 0.5f;
    glm::mat4 root = glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0, 1, 0));
    engine::addFigure(list_, root, look, {});
    list_.meshes.push_back({engine::MeshShape::Cylinder, glm::scale(glm::mat4(1.0f), {1.3f, 0.04f, 1.3f}),
                            glm::vec4(0.3f, 0.32f, 0.36f, 1.0f)}); // a stand, for the shadow

    auto rect = previewRect(engine_, {float(width), float(height)});
    int w = int(rect[2] - rect[0]), h = int(rect[3] - rect[1]);
    viewport_ = {int(rect[0]), height - int(rect[3]), w, h};
    glm::vec3 eye(0.0f, 1.15f, -4.4f), centre(0.0f, 0.92f, 0.0f);
    setup_ = {glm::lookAt(eye, centre, glm::vec3(0, 1, 0)),
              glm::perspective(glm::radians(32.0f), float(w) / float(std::max(h, 1)), 0.1f, 50.0f), eye};
    DrawnItem item{"character", found.holder ? objectPath(*found.holder) : "", "preview", rect[0], rect[1], rect[2],
                   rect[3]};
    item.more = {{"side", nullptr}, {"preview", true}};
    drawn.add(std::move(item));
    return true;
}

} // namespace app
