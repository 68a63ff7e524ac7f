/*
 * Builds a small model of a room's arena for its picture. The room definition's scene number
 * selects the layout, from which floor, walls, cover and decoration are gathered into one draw
 * list, coloured by the room's look. The camera is then placed in proportion to the same layout,
 * so arenas of different sizes are framed alike.
 */
#include "scenes/ArenaPicture.h"

#include "match/ArenaProps.h"
#include "platform/core/GameObject.h"
#include "platform/render/StagedPicture.h"
#include "platform/ui/Widgets.h"
#include "scenes/ArenaLayouts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scenes {

namespace {

namespace character = engine::character;

constexpr float wallHeight = 3.0f, wallThickness = 0.25f; // as the play scene's arena is built

// Turns about the box's own centre, then moves it. Scale is left out so that pieces can be
// attached to the result without being stretched.
glm::mat4 placed(glm::vec3 centre, float yawDegrees) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

void addBox(engine::DrawList& list, const glm::mat4& at, glm::vec3 half, const engine::Surface& surface, bool casts = true) {
    list.meshes.push_back({engine::MeshShape::Box, glm::scale(at, half * 2.0f), surface.colour, casts, false,
                           surface.pattern, surface.scale});
}

void addPieces(engine::DrawList& list, const glm::mat4& parent, const std::vector<match::PropPiece>& pieces) {
    for (const match::PropPiece& piece : pieces) {
        // The piece's position and turn are relative to the parent; its size is applied last and
        // so affects this mesh alone.
        glm::mat4 model = glm::translate(parent, piece.at) * glm::mat4_cast(piece.turn());
        list.meshes.push_back({piece.shape, glm::scale(model, piece.size), piece.colour, true, false, piece.pattern,
                               piece.scale});
    }
}

engine::DrawList arenaOf(const ArenaLayout& layout, const match::RoomLook& look) {
    engine::DrawList list;
    list.look = look.world;
    float w = layout.halfWidth, d = layout.halfDepth, t = wallThickness, h = wallHeight * 0.5f;
    // The floor's top lies at y = 0. Walls are centred t outside the inner edge with half
    // thickness t: for w = 18 they span 18 to 18.5, and the floor reaches that outer face.
    addBox(list, placed({0, -0.25f, 0}, 0), {w + 2 * t, 0.25f, d + 2 * t}, look.ground, false);
    addBox(list, placed({0, h, -d - t}, 0), {w + 2 * t, h, t}, look.walls);
    addBox(list, placed({0, h, d + t}, 0), {w + 2 * t, h, t}, look.walls);
    // The side walls stop at d, since the two walls above already fill the corners.
    addBox(list, placed({w + t, h, 0}, 0), {t, h, d}, look.walls);
    addBox(list, placed({-w - t, h, 0}, 0), {t, h, d}, look.walls);
    std::vector<character::BoxSetup> cover = layout.fixedCover;
    // Only the first variant is drawn, so the picture stays the same whichever one a match
    // switches on.
    if (!layout.coverVariants.empty())
        cover.insert(cover.end(), layout.coverVariants.front().begin(), layout.coverVariants.front().end());
    int index = 0;
    for (const character::BoxSetup& box : cover) {
        glm::mat4 at = placed(box.center, box.yawDegrees);
        addBox(list, at, box.halfExtents, match::coverSurfaceOf(look, index));
        // The index advances here, after the surface lookup, so a box and its pieces share one
        // number.
        addPieces(list, at, match::coverPieces(box.halfExtents, look, index++));
    }
    addPieces(list, glm::mat4(1.0f), match::placeAround(w, d, look));
    return list;
}

} // namespace

std::string arenaPictureName(int room) { return "room/" + std::to_string(room); }

void addArenaPicture(engine::GameObject& object, int room, const match::RoomDef& definition) {
    addArenaPicture(object, arenaPictureName(room), definition);
}

void addArenaPicture(engine::GameObject& object, const std::string& name, const match::RoomDef& definition) {
    object.addComponent<engine::Image>().sprite = name;
    auto& picture = object.addComponent<engine::StagedPicture>();
    ArenaLayout layout = layoutOf(definition.scene);
    picture.list = arenaOf(layout, definition.look);
    // For half sizes of 18 the eye is at (6.3, 23.4, 37.8), beyond the +z wall and high above its
    // top at 3, looking down over it.
    picture.eye = {layout.halfWidth * 0.35f, layout.halfDepth * 1.3f, layout.halfDepth * 2.1f};
    picture.lookAt = {0.0f, 0.0f, -layout.halfDepth * 0.15f};
    picture.fieldOfView = 42.0f;
    picture.background = glm::vec4(definition.look.world.zenith, 1.0f);
}

} // namespace scenes
