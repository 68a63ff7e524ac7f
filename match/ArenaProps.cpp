/*
 * Turns a room's kit and a few measures into a flat list of simple shapes, keeping no state
 * between calls. coverPieces and placeAround each hand a new vector to a PropMaker and switch on
 * the kit to one builder, which adds its shapes through piece. Cover pieces are laid out around
 * the box's centre, so its top is at half.y, while the place around takes the ground as height 0.
 * Variety comes from the index passed in or from counters, not from chance, so the same input
 * gives the same list.
 */
#include "match/ArenaProps.h"


#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <string>

namespace match {

namespace {

using engine::MeshShape;
using engine::SurfacePattern;

constexpr float wallHeight = 3.0f; // the arena's walls, which the place around must rise above to be seen

// Factors above 1 brighten, as for the refinery's pipes, and the result is not clamped; alpha
// stays as it was.
glm::vec4 shade(const glm::vec4& colour, float by) { return {glm::vec3(colour) * by, colour.a}; }

// Gathers the pieces of props: each a shape named after its prop.
class PropMaker {
public:
    explicit PropMaker(std::vector<PropPiece>& into) : pieces_(into) {}

    // A shape of `size` whose centre stands at `at`, turned by `yaw` degrees about the up axis and
    // laid down along x (`lying`: a cylinder's axis turned from upright to along x).
    void piece(const char* prop, MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
               SurfacePattern pattern = SurfacePattern::Plain, float scale = 1.0f, float yaw = 0.0f, bool lying = false) {
        pieces_.push_back({prop, shape, at, size, colour, pattern, scale, yaw, lying});
    }

private:
    // A reference to the caller's vector, which must outlive the maker; the pieces are there to
    // return once the builder is done.
    std::vector<PropPiece>& pieces_;
};

// The four upright edges and the top rim of a box, a little proud of its faces: a crate's frame,
// a container's corner posts and rails.
void frameOf(PropMaker& make, const char* prop, glm::vec3 half, float bar, glm::vec4 colour, SurfacePattern pattern) {
    // How far the frame stands out from the side faces. With a bar of 0.16 this is 0.07: a post's
    // centre lies 0.01 inside the face and its outer side 0.07 beyond it, so frame and box never
    // share a side plane. A bar of 0.02 or less would not stand out at all.
    float out = bar * 0.5f - 0.01f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            make.piece(prop, MeshShape::Box, {sx * (half.x + out - bar * 0.5f), 0.0f, sz * (half.z + out - bar * 0.5f)},
                       {bar, half.y * 2.0f + 0.02f, bar}, colour, pattern, 0.5f);
    // The rails along x; their tops are 0.01 above the box, level with the tops of the posts.
    for (float sz : {-1.0f, 1.0f})
        make.piece(prop, MeshShape::Box, {0.0f, half.y - bar * 0.5f + 0.01f, sz * (half.z + out - bar * 0.5f)},
                   {half.x * 2.0f, bar, bar}, colour, pattern, 0.5f);
    for (float sx : {-1.0f, 1.0f})
        make.piece(prop, MeshShape::Box, {sx * (half.x + out - bar * 0.5f), half.y - bar * 0.5f + 0.01f, 0.0f},
                   {bar, bar, half.z * 2.0f}, colour, pattern, 0.5f);
}

constexpr std::array<glm::vec4, 4> containerColours{
    glm::vec4{0.78f, 0.36f, 0.16f, 1}, glm::vec4{0.16f, 0.36f, 0.6f, 1}, glm::vec4{0.55f, 0.14f, 0.12f, 1},
    glm::vec4{0.2f, 0.46f, 0.32f, 1}};

// A stack of containers `levels` high whose footprint's middle is at x, z, long side along x.
void containerStack(PropMaker& make, float x, float z, int levels, float yaw, int seed) {
    for (int level = 0; level < levels; ++level) {
        // Steps of 3 through four colours give neighbouring levels different ones: seed 2 yields
        // entries 2, 1 and 0.
        glm::vec4 colour = containerColours[std::size_t(seed + level * 3) % containerColours.size()];
        // Levels are 2.6 apart and a container is 2.55 high, so the lowest spans 0.025 to 2.575
        // and the next starts at 2.625, leaving a thin gap that parts them to the eye.
        make.piece("container", MeshShape::Box, {x, 1.3f + 2.6f * float(level), z}, {6.0f, 2.55f, 2.4f}, colour,
                   SurfacePattern::Corrugated, 1.2f, yaw);
    }
}

void dressYardCover(PropMaker& make, glm::vec3 half, const RoomLook& look) {
    // A barricade of boards: posts at the ends and a rail along the top.
    glm::vec4 post = shade(look.cover.colour, 0.7f);
    frameOf(make, "barricade", half, 0.14f, post, SurfacePattern::Planks);
}

void dressWarehouseCover(PropMaker& make, glm::vec3 half, const RoomLook& look) {
    frameOf(make, "crate", half, 0.16f, shade(look.cover.colour, 0.72f), SurfacePattern::Planks);
}

void dressHarborCover(PropMaker& make, glm::vec3 half, int index) {
    // The same table and index as in coverSurfaceOf, so the frame is a darker shade of its own
    // box; change the two together.
    glm::vec4 colour = containerColours[std::size_t(index) % containerColours.size()];
    frameOf(make, "container", half, 0.14f, shade(colour, 0.6f), SurfacePattern::Plates);
}

void dressRefineryCover(PropMaker& make, glm::vec3 half, const RoomLook& look) {
    // A pipe run along the housing's long side, on top, with a flange at each end and a valve wheel.
    bool alongX = half.x >= half.z;
    float length = (alongX ? half.x : half.z) * 2.0f;
    glm::vec4 pipe = shade(look.walls.colour, 1.15f);
    // A lying cylinder runs along x, so a box longer in z needs a quarter turn. Half extents of 1
    // by 3 give a pipe 6 long with a yaw of 90.
    float yaw = alongX ? 0.0f : 90.0f;
    make.piece("pipe", MeshShape::Cylinder, {0.0f, half.y + 0.2f, 0.0f}, {0.36f, length, 0.36f}, pipe,
               SurfacePattern::Plates, 0.8f, yaw, true);
    // The flanges sit 0.15 in from the pipe's ends: on a pipe 6 long their centres are at -2.85
    // and 2.85.
    for (float end : {-0.5f, 0.5f}) {
        glm::vec3 at = alongX ? glm::vec3(end * (length - 0.3f), half.y + 0.2f, 0.0f)
                              : glm::vec3(0.0f, half.y + 0.2f, end * (length - 0.3f));
        make.piece("pipe", MeshShape::Cylinder, at, {0.5f, 0.12f, 0.5f}, shade(pipe, 0.75f), SurfacePattern::Plain,
                   1.0f, yaw, true);
    }
    make.piece("valve", MeshShape::Cylinder, {0.0f, half.y + 0.5f, 0.0f}, {0.5f, 0.06f, 0.5f},
               glm::vec4{0.75f, 0.16f, 0.12f, 1.0f});
}

void dressCitadelCover(PropMaker& make, glm::vec3 half, const RoomLook& look) {
    // Rests exactly on the box's top and overhangs it by 0.08 on each side.
    make.piece("capstone", MeshShape::Box, {0.0f, half.y + 0.08f, 0.0f}, {half.x * 2.0f + 0.16f, 0.16f, half.z * 2.0f + 0.16f},
               shade(look.cover.colour, 0.85f), SurfacePattern::Stone, 1.2f);
}

// Every `step` metres along the four sides of a rectangle `out` metres beyond the walls, calls
// place(x, z, yaw) with the yaw that faces the arena's middle.
template <class Place>
void aroundWalls(float halfWidth, float halfDepth, float out, float step, Place place) {
    // These two rows include the starting corners. The 0.01 keeps a last place that rounding would
    // push just past the end. The step must be above zero or the loop does not end, and the far
    // corner is reached only if the step divides the side: a half width of 20 with a step of 7
    // stops at 15.
    for (float x = -halfWidth; x <= halfWidth + 0.01f; x += step) {
        place(x, -halfDepth - out, 0.0f);
        place(x, halfDepth + out, 180.0f);
    }
    // Starts and stops one step inside the corners, so that no place is built twice where the rows
    // meet. With a half depth of 20 and a step of 7 it visits -13, -6, 1 and 8.
    for (float z = -halfDepth + step; z <= halfDepth - step + 0.01f; z += step) {
        place(-halfWidth - out, z, 90.0f);
        place(halfWidth + out, z, -90.0f);
    }
}

void yardAround(PropMaker& make, float w, float d, const RoomLook& look) {
    int n = 0;
    aroundWalls(w, d, 4.0f, 7.0f, [&](float x, float z, float) {
        // Heights run 5, 6.2 and 7.4 in turn, all well above the walls.
        float tall = 5.0f + float(n++ % 3) * 1.2f;
        // The trunk's centre is at half its own height, so it stands on the ground, and its top
        // ends inside the crown.
        make.piece("tree", MeshShape::Cylinder, {x, tall * 0.35f, z}, {0.5f, tall * 0.7f, 0.5f},
                   glm::vec4{0.38f, 0.27f, 0.17f, 1}, SurfacePattern::Grit, 0.5f);
        make.piece("tree", MeshShape::Sphere, {x, tall * 0.8f, z}, {3.4f, 3.2f, 3.4f}, glm::vec4{0.22f, 0.42f, 0.18f, 1},
                   SurfacePattern::Grit, 1.5f);
    });
    // A watchtower at a corner and practice targets on the north wall.
    for (float leg : {-1.0f, 1.0f})
        for (float side : {-1.0f, 1.0f})
            make.piece("tower", MeshShape::Box, {-w - 3.0f + leg * 1.2f, 3.5f, -d - 3.0f + side * 1.2f}, {0.25f, 7.0f, 0.25f},
                       shade(look.walls.colour, 0.8f), SurfacePattern::Planks, 1.0f);
    make.piece("tower", MeshShape::Box, {-w - 3.0f, 7.2f, -d - 3.0f}, {3.2f, 0.3f, 3.2f}, shade(look.walls.colour, 0.9f),
               SurfacePattern::Planks, 1.0f);
    make.piece("tower", MeshShape::Box, {-w - 3.0f, 8.4f, -d - 3.0f}, {3.6f, 0.25f, 3.6f}, glm::vec4{0.55f, 0.22f, 0.16f, 1});
    for (float x : {-8.0f, 0.0f, 8.0f}) {
        make.piece("target", MeshShape::Cylinder, {x, wallHeight + 0.9f, -d - 0.25f}, {1.4f, 0.1f, 1.4f},
                   glm::vec4{0.92f, 0.9f, 0.84f, 1}, engine::SurfacePattern::Plain, 1.0f, 0.0f, false);
        make.piece("target", MeshShape::Cylinder, {x, wallHeight + 0.9f, -d - 0.18f}, {0.6f, 0.1f, 0.6f},
                   glm::vec4{0.8f, 0.16f, 0.12f, 1});
    }
}

void warehouseAround(PropMaker& make, float w, float d, const RoomLook& look) {
    // Tall shelving racks: uprights, shelves and the goods on them.
    glm::vec4 steel{0.2f, 0.34f, 0.58f, 1}, beam{0.85f, 0.5f, 0.12f, 1};
    int n = 0;
    aroundWalls(w, d, 2.2f, 6.0f, [&](float x, float z, float yaw) {
        // Comparing floats exactly is sound here, as aroundWalls passes these very literals.
        bool alongX = yaw == 0.0f || yaw == 180.0f;
        // The direction along the wall, in which uprights and goods are spread.
        glm::vec3 across = alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        for (float side : {-2.6f, 2.6f})
            make.piece("shelf", MeshShape::Box, glm::vec3(x, 3.5f, z) + across * side, {0.18f, 7.0f, 0.18f}, steel);
        for (float level : {2.4f, 4.6f, 6.8f}) {
            make.piece("shelf", MeshShape::Box, {x, level, z}, {5.4f, 0.16f, 1.6f}, beam, SurfacePattern::Plain, 1.0f, alongX ? 0.0f : 90.0f);
            // The counter rises once a shelf and a rack has three shelves, so each rack carries 1,
            // 2 and 3 crates from the bottom up. Changing the number of levels would make the
            // racks differ.
            int goods = (n++ % 3) + 1;
            for (int g = 0; g < goods; ++g)
                make.piece("crate", MeshShape::Box, glm::vec3(x, level + 0.6f, z) + across * (float(g) * 1.6f - 1.6f),
                           {1.2f, 1.0f, 1.2f}, shade(look.cover.colour, 0.9f + 0.1f * float(g)), SurfacePattern::Planks, 0.8f);
        }
    });
    // Roof trusses far overhead, so the light still falls in.
    for (float z = -d; z <= d + 0.01f; z += 9.0f)
        make.piece("truss", MeshShape::Box, {0.0f, 10.0f, z}, {w * 2.0f + 8.0f, 0.35f, 0.35f}, shade(steel, 0.8f));
}

void harborAround(PropMaker& make, float w, float d, const RoomLook& look) {
    int n = 0;
    aroundWalls(w, d, 3.0f, 7.0f, [&](float x, float z, float yaw) {
        // Counted before the return below, so the skipped water side uses up numbers too.
        // aroundWalls alternates between the two long rows, so the north row gets 1, 3, 5 and so
        // on, and its stacks are 2, 1 and 3 high in turn.
        ++n;
        // True only for the row beyond the south wall, since the side rows stop short of d.
        if (z > d) return; // the quay's open side: water
        containerStack(make, x, z, 1 + n % 3, yaw, n);
    });
    // The water beyond the south quay, and bollards along its edge on the wall's top.
    make.piece("water", MeshShape::Box, {0.0f, -1.0f, d + 30.0f}, {w * 2.0f + 80.0f, 0.2f, 56.0f},
               glm::vec4{0.12f, 0.3f, 0.42f, 1}, SurfacePattern::Grit, 6.0f);
    // Keeps 2 metres from both ends, with 0.01 of slack for rounding; a half width of 20 gives
    // eight bollards, from -18 to 17.
    for (float x = -w + 2.0f; x <= w - 1.99f; x += 5.0f)
        make.piece("bollard", MeshShape::Cylinder, {x, wallHeight + 0.35f, d + 0.25f}, {0.45f, 0.7f, 0.45f},
                   glm::vec4{0.16f, 0.17f, 0.19f, 1});
    // Two cranes standing over the stacks.
    for (float x : {-w * 0.6f, w * 0.5f}) {
        for (float side : {-2.0f, 2.0f})
            make.piece("crane", MeshShape::Box, {x + side, 7.0f, -d - 7.0f}, {0.5f, 14.0f, 0.5f}, glm::vec4{0.86f, 0.64f, 0.12f, 1});
        // The boom is 16 long and centred 2 metres beyond the wall, so it reaches 6 metres in over
        // the arena, far above the players.
        make.piece("crane", MeshShape::Box, {x, 14.2f, -d - 2.0f}, {0.7f, 0.7f, 16.0f}, glm::vec4{0.86f, 0.64f, 0.12f, 1});
    }
    // Its top is at height 0 and it wears the room's ground surface, so the floor seems to run on
    // under the stacks.
    make.piece("quay", MeshShape::Box, {0.0f, -0.1f, -d - 8.0f}, {w * 2.0f + 40.0f, 0.2f, 16.0f}, look.ground.colour,
               look.ground.pattern, look.ground.scale);
}

void refineryAround(PropMaker& make, float w, float d, const RoomLook& look) {
    int n = 0;
    aroundWalls(w, d, 5.5f, 11.0f, [&](float x, float z, float) {
        // Tanks are 6, 8 and 10 high in turn. They are 7 across and centred 5.5 out, which leaves
        // 2 metres between tank and wall.
        float tall = 6.0f + float(n++ % 3) * 2.0f;
        make.piece("tank", MeshShape::Cylinder, {x, tall * 0.5f, z}, {7.0f, tall, 7.0f}, glm::vec4{0.74f, 0.72f, 0.66f, 1},
                   SurfacePattern::Plates, 1.6f);
        make.piece("tank", MeshShape::Cylinder, {x, tall + 0.15f, z}, {7.2f, 0.3f, 7.2f}, shade(look.walls.colour, 0.8f));
    });
    // A pipe rack along the north wall and a flare stack.
    for (float x = -w; x <= w + 0.01f; x += 6.0f)
        make.piece("pipe", MeshShape::Box, {x, 2.5f, -d - 1.5f}, {0.3f, 5.0f, 0.3f}, shade(look.walls.colour, 0.7f));
    // The three runs are at 4.4, 4.95 and 5.5, above the wall, each 0.4 nearer to it than the one
    // below. Their length goes in the y size because a cylinder is upright until it is laid down.
    for (int run = 0; run < 3; ++run)
        make.piece("pipe", MeshShape::Cylinder, {0.0f, 4.4f + 0.55f * float(run), -d - 1.5f + 0.4f * float(run - 1)},
                   {0.45f, w * 2.0f + 6.0f, 0.45f}, run == 1 ? glm::vec4{0.7f, 0.3f, 0.12f, 1} : glm::vec4{0.62f, 0.6f, 0.52f, 1},
                   SurfacePattern::Plates, 1.0f, 0.0f, true);
    make.piece("stack", MeshShape::Cylinder, {w + 8.0f, 11.0f, d + 6.0f}, {1.4f, 22.0f, 1.4f}, glm::vec4{0.55f, 0.53f, 0.5f, 1},
               SurfacePattern::Plates, 2.0f);
    // The flame's lower end, at 21.7, is sunk into the stack's top at 22, so no gap shows.
    make.piece("stack", MeshShape::Sphere, {w + 8.0f, 22.6f, d + 6.0f}, {1.4f, 1.8f, 1.4f}, glm::vec4{1.0f, 0.6f, 0.15f, 1});
}

void citadelAround(PropMaker& make, float w, float d, const RoomLook& look) {
    // Battlements on every wall, towers at the corners and a keep beyond the north wall.
    glm::vec4 stone = look.walls.colour;
    aroundWalls(w, d, 0.25f, 2.0f, [&](float x, float z, float yaw) {
        // Its base is at the wall's top. At 0.9 wide every 2 metres, the gaps are 1.1.
        make.piece("merlon", MeshShape::Box, {x, wallHeight + 0.4f, z}, {0.9f, 0.8f, 0.6f}, stone, SurfacePattern::Stone, 1.2f,
                   yaw);
    });
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The tower's foot on the ground; the heights added below stack shaft, crown and pole
            // at 0 to 10, 10 to 11 and 11 to 14.2.
            glm::vec3 at{sx * (w + 2.0f), 0.0f, sz * (d + 2.0f)};
            make.piece("tower", MeshShape::Cylinder, at + glm::vec3(0, 5.0f, 0), {5.0f, 10.0f, 5.0f}, stone,
                       SurfacePattern::Stone, 1.4f);
            make.piece("tower", MeshShape::Cylinder, at + glm::vec3(0, 10.5f, 0), {5.8f, 1.0f, 5.8f}, shade(stone, 0.9f),
                       SurfacePattern::Stone, 1.4f);
            make.piece("banner", MeshShape::Box, at + glm::vec3(0, 12.6f, 0), {0.12f, 3.2f, 0.12f}, glm::vec4{0.25f, 0.2f, 0.15f, 1});
            make.piece("banner", MeshShape::Box, at + glm::vec3(0.7f, 13.4f, 0), {1.3f, 0.9f, 0.05f}, glm::vec4{0.6f, 0.1f, 0.12f, 1});
        }
    make.piece("keep", MeshShape::Box, {0.0f, 7.0f, -d - 9.0f}, {14.0f, 14.0f, 8.0f}, shade(stone, 0.92f), SurfacePattern::Stone, 1.6f);
    // A narrower block starting at 14, exactly where the keep's body ends.
    make.piece("keep", MeshShape::Box, {0.0f, 15.0f, -d - 9.0f}, {10.0f, 2.0f, 6.0f}, shade(stone, 0.85f), SurfacePattern::Stone, 1.6f);
}

} // namespace

glm::quat PropPiece::turn() const {
    glm::quat turned = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // The right-hand turn acts first: the cylinder is laid along x, then swung by the yaw. The
    // other way round, the yaw would only spin it about its own upright axis, and a pipe with a
    // yaw of 90 would still lie along x, not z.
    if (lying) turned = turned * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    return turned;
}

engine::Surface coverSurfaceOf(const RoomLook& look, int index) {
    engine::Surface surface = look.cover;
    // Only the colour changes; pattern and scale stay the room's. Index 5 takes entry 1.
    if (look.props == PropKit::Harbor) surface.colour = containerColours[std::size_t(index) % containerColours.size()];
    return surface;
}

std::vector<PropPiece> coverPieces(glm::vec3 halfExtents, const RoomLook& look, int index) {
    std::vector<PropPiece> pieces;
    PropMaker make(pieces);
    // A new kit needs a case here and in placeAround; without one the list comes back empty.
    switch (look.props) {
    case PropKit::Yard: dressYardCover(make, halfExtents, look); break;
    case PropKit::Warehouse: dressWarehouseCover(make, halfExtents, look); break;
    case PropKit::Harbor: dressHarborCover(make, halfExtents, index); break;
    case PropKit::Refinery: dressRefineryCover(make, halfExtents, look); break;
    case PropKit::Citadel: dressCitadelCover(make, halfExtents, look); break;
    }
    return pieces;
}

std::vector<PropPiece> placeAround(float halfWidth, float halfDepth, const RoomLook& look) {
    std::vector<PropPiece> pieces;
    PropMaker make(pieces);
    switch (look.props) {
    case PropKit::Yard: yardAround(make, halfWidth, halfDepth, look); break;
    case PropKit::Warehouse: warehouseAround(make, halfWidth, halfDepth, look); break;
    case PropKit::Harbor: harborAround(make, halfWidth, halfDepth, look); break;
    case PropKit::Refinery: refineryAround(make, halfWidth, halfDepth, look); break;
    case PropKit::Citadel: citadelAround(make, halfWidth, halfDepth, look); break;
    }
    return pieces;
}

} // namespace match
