/*
 * Turns rises in the player's total damage into markers and draws each as a wedge. update() drops
 * expired markers, compares the total with the one it saw last, and adds or renews the marker of
 * the last attacker. A marker keeps only the shooter, a fixed position and a time; bearing and
 * alpha are worked out afresh on every draw, so a wedge swings round as the player turns.
 */
#include "match/HitDirections.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/ScreenDrawList.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace match {

namespace {
const glm::vec4 markerColour{0.95f, 0.12f, 0.08f, 1.0f};
constexpr float wedgeLength = 0.09f; // of the screen's height
constexpr float wedgeWidth = 0.07f;
} // namespace

// A hit taken since the last look, dealt by a shooter, marks (or marks again) where it stood.
void HitDirections::update() {
    double now = engine().time().time;
    // Runs before the Health check, so old markers expire even when there is no health to watch.
    std::erase_if(markers_, [&](const Marker& m) { return now - m.hitAt >= double(markerSeconds); });
    if (!Health) return;
    float taken = Health->damageTaken;
    // The first look, with takenBefore_ still at -1, only records the total, so earlier damage
    // raises no marker.
    bool hit = takenBefore_ >= 0.0f && taken > takenBefore_;
    // Stored before the early return below, so a hit without a shooter is used up and can't be
    // credited to a later attacker.
    takenBefore_ = taken;
    engine::GameObject* shooter = Health->lastAttackerObject.get();
    if (!hit || !shooter || Health->lastAttacker.empty()) return;
    // Each shooter has at most one marker; another hit moves it and restarts its fade.
    auto same = std::find_if(markers_.begin(), markers_.end(), [&](const Marker& m) { return m.shooter.get() == shooter; });
    Marker& marker = same != markers_.end() ? *same : markers_.emplace_back();
    marker.shooter = shooter;
    marker.from = engine::worldPosition(*shooter);
    marker.hitAt = now;
}

float HitDirections::bearingOf(const glm::vec3& point) const {
    if (!Player) return 0.0f;
    glm::vec3 forward = Player->forward();
    // Forward turned a quarter clockwise as seen from above: facing (0, 0, -1) gives (1, 0, 0), so
    // a point towards +x has bearing 90 and one towards -x has -90.
    glm::vec3 right{-forward.z, 0.0f, forward.x};
    glm::vec3 way = point - Player->position();
    return glm::degrees(std::atan2(glm::dot(way, right), glm::dot(way, forward)));
}

float HitDirections::alphaOf(const Marker& marker) const {
    // Guards the division below against a zero duration.
    if (markerSeconds <= 0.0f) return 0.0f;
    float age = float(engine().time().time - marker.hitAt);
    return std::clamp(1.0f - age / markerSeconds, 0.0f, 1.0f);
}

// A wedge on an ellipse inside the screen's edge, its tip outwards along the bearing.
void HitDirections::drawOnScreen(engine::ScreenDrawList& list) const {
    const engine::Screen& screen = engine().screen();
    glm::vec2 size{float(screen.width), float(screen.height)};
    glm::vec2 middle = size * 0.5f;
    // The inset is the same number of pixels on both axes: 1920 by 1080 with 0.1 gives a reach of
    // (852, 432).
    glm::vec2 reach = middle - glm::vec2(size.y * edgeInset);
    for (const Marker& marker : markers_) {
        float bearing = bearingOf(marker.from);
        float radians = glm::radians(bearing);
        glm::vec2 out{std::sin(radians), -std::cos(radians)}; // screen pixels from the top-left: ahead is up
        glm::vec2 tip = middle + out * reach;
        glm::vec2 across{-out.y, out.x};
        glm::vec2 base = tip - out * (size.y * wedgeLength);
        glm::vec2 half = across * (size.y * wedgeWidth * 0.5f);
        glm::vec4 colour = markerColour;
        colour.a *= alphaOf(marker);
        // base lies midway between its neighbours, so the four corners draw a triangle.
        std::array<glm::vec2, 4> corners{tip, base + half, base, base - half};
        list.add(engine::FilledQuad{corners, colour});
        // The record holds an upright rectangle, so the turned wedge is reported by its bounds.
        glm::vec2 low = tip, high = tip;
        for (glm::vec2 corner : corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        engine::DrawnItem item{"hit-direction", list.pathOf(gameObject()), "", low.x, low.y, high.x, high.y};
        item.more = {{"bearing", bearing}, {"alpha", colour.a}};
        list.record(std::move(item));
    }
}

void HitDirections::describe(engine::Fields& fields) const {
    nlohmann::json shown = nlohmann::json::array();
    for (const Marker& marker : markers_)
        shown.push_back({{"shooter", fields.encode(marker.shooter)}, {"bearing", bearingOf(marker.from)},
                         {"alpha", alphaOf(marker)}});
    fields.add("Health", Health)
        .add("Player", Player)
        .add("markerSeconds", markerSeconds)
        .add("edgeInset", edgeInset)
        .add("markers", std::move(shown));
}

} // namespace match
