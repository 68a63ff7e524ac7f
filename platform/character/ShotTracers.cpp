/*
 * Turns the arena's recent shots into lines and sprites for the frame, and adds one record per
 * tracer drawn. Each shot is matched to a figure's muzzle first, because the line, the flash and
 * the record share that starting point. Shots whose fade has run out are skipped altogether.
 */
#include "platform/character/ShotTracers.h"

#include "platform/character/Arena.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::character {

namespace {

const WorldFrame::Muzzle* shooterOf(const Arena::ShotTrace& shot, const std::vector<WorldFrame::Muzzle>& muzzles) {
    const WorldFrame::Muzzle* best = nullptr;
    // Eyes must be closer than this to the shot's origin to match; with no match the tracer starts
    // at that origin.
    float nearest = 1.5f;
    for (const auto& muzzle : muzzles) {
        float distance = glm::length(muzzle.eyes - shot.from);
        if (distance < nearest) nearest = distance, best = &muzzle;
    }
    return best;
}

nlohmann::json pointJson(const std::optional<glm::vec2>& point) {
    return point ? nlohmann::json::array({point->x, point->y}) : nlohmann::json(nullptr);
}

void record(const Arena::ShotTrace& shot, const WorldFrame::Muzzle* shooter, glm::vec3 start, WorldFrame& frame) {
    auto from = frame.screenPoint(start);
    auto to = frame.screenPoint(shot.to);
    DrawnItem item{"tracer", shooter ? frame.pathOf(*shooter->figure) : "",
                   shot.hitBody ? "body" : shot.stopped ? "blocked" : "missed", 0, 0, 0, 0};
    // Unless both ends have a screen point the rectangle stays at zeros, though the record is
    // still added.
    if (from && to) {
        item.x0 = std::min(from->x, to->x), item.y0 = std::min(from->y, to->y);
        item.x1 = std::max(from->x, to->x), item.y1 = std::max(from->y, to->y);
    }
    item.more = {{"worldStart", {start.x, start.y, start.z}},
                 {"worldEnd", {shot.to.x, shot.to.y, shot.to.z}},
                 {"screenStart", pointJson(from)},
                 {"screenEnd", pointJson(to)}};
    frame.drawn.add(std::move(item));
}

} // namespace

void drawShotTracers(const Arena& arena, WorldFrame& frame) {
    double now = frame.time;
    glm::vec3 eye = frame.eye();
    for (const auto& shot : arena.recentShots()) {
        // Runs from 1 at the shot to 0 after shotTraceSeconds; halfway it is 0.5, which turns the
        // body tint's alpha of 0.9 into 0.45.
        float fade = float(std::clamp(1.0 - (now - shot.time) / Arena::shotTraceSeconds, 0.0, 1.0));
        if (fade <= 0.0f) continue;
        const WorldFrame::Muzzle* shooter = shooterOf(shot, frame.muzzles);
        glm::vec3 start = shooter ? shooter->at : shot.from;
        glm::vec4 tint = shot.hitBody ? glm::vec4(1.0f, 0.45f, 0.3f, 0.9f) : glm::vec4(1.0f, 0.92f, 0.55f, 0.85f);
        frame.list.lines.push_back({start, shot.to, tint * glm::vec4(1, 1, 1, fade), 0.035f});
        if (now - shot.time < 0.07) frame.list.sprites.push_back({start, glm::vec4(1.0f, 0.8f, 0.3f, 0.95f), 0.16f});
        if (shot.stopped) {
            glm::vec3 towardsEye = glm::normalize(eye - shot.to);
            glm::vec4 mark = shot.hitBody ? glm::vec4(0.75f, 0.05f, 0.05f, 0.9f) : glm::vec4(0.1f, 0.1f, 0.1f, 0.8f);
            // Lifted 0.05 towards the eye so that the surface that stopped the shot does not hide
            // the mark.
            frame.list.sprites.push_back({shot.to + towardsEye * 0.05f, mark * glm::vec4(1, 1, 1, fade), 0.08f});
        }
        record(shot, shooter, start, frame);
    }
}

} // namespace engine::character
