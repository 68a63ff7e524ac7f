// One frame of the world as a camera sees it: the draw list the world's drawables fill, the camera
// and the screen it frames, the game time, the records of what shows where (the screenshot's
// companion file), and the muzzles the characters' figures hold this frame (where tracers start).
#pragma once

#include "platform/core/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawnItems.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class GameObject;

class WorldFrame {
public:
    using PathOf = std::function<std::string(const GameObject&)>;
    struct Muzzle {
        const GameObject* figure; // the character holding it
        glm::vec3 eyes;            // where the figure's shots start in the game
        glm::vec3 at;              // where its tracer is drawn from
    };

    WorldFrame(DrawList& into, const Camera& seenBy, glm::vec2 screenSize, DrawnItems& records, PathOf pathOf,
               double gameTime)
        : list(into), camera(seenBy), screen(screenSize), drawn(records), time(gameTime), pathOf_(std::move(pathOf)) {}

    std::string pathOf(const GameObject& object) const { return pathOf_ ? pathOf_(object) : std::string(); }
    glm::vec3 eye() const;
    // A world point in screen pixels from the top-left; nothing when it lies behind the camera.
    std::optional<glm::vec2> screenPoint(const glm::vec3& world) const;
    // Where the unit shapes added from `firstMesh` on (up to `endMesh`) show on the screen; nothing
    // when none of them does.
    std::optional<Rect> screenRectOf(std::size_t firstMesh, std::size_t endMesh = std::size_t(-1)) const;

    DrawList& list;
    const Camera& camera;
    glm::vec2 screen;
    DrawnItems& drawn;
    double time;
    std::vector<Muzzle> muzzles;
    // Whether the drawables tell the records what they drew where (a figure its parts and whether
    // it is seen, a prop its rectangle), as a screenshot's listing does; a frame only looked at
    // needs none of it.
    bool listsWhatIsDrawn = true;

private:
    PathOf pathOf_;
};

} // namespace engine
