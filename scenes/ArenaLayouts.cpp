/*
 * Holds the arenas' measurements as literal tables, with x and z counted from the arena's centre
 * and y upwards. Each call builds a fresh layout, so a caller may alter its copy.
 */
#include "scenes/ArenaLayouts.h"

namespace scenes {

namespace {

namespace character = engine::character;

character::BoxSetup crate(const char* name, float x, float z, float halfX = 1.0f, float halfZ = 1.0f,
                          float yaw = 0.0f) {
    // Centre height and half height are both 1, so a box stands on y = 0 and reaches y = 2.
    return {name, {x, 1.0f, z}, {halfX, 1.0f, halfZ}, yaw, character::BoxKind::Cover};
}

} // namespace

ArenaLayout layoutOf(int buildIndex) {
    if (buildIndex == 2)
        return {
            18.0f,
            18.0f,
            {crate("CrateA", -6, 0), crate("CrateB", 6, 0), crate("WallLow", 0, -6, 3.0f, 0.5f)},
            {{crate("Stack1", -3, 6), crate("Stack2", 3, 9)},
             {crate("Stack1", 3, 6), crate("Stack2", -3, 9)},
             {crate("Barrier", 0, 7, 4.0f, 0.5f)}},
            {{-4, 0, 14}, {4, 0, 14}, {10, 0, 12}, {-10, 0, 12}},
            {{-14, 0, -14}, {14, 0, 14}, {14, 0, -14}, {-14, 0, 14}, {0, 0, -14}, {-14, 0, 0}, {14, 0, 0}, {8, 0, 14}}};
    // Every index other than 2 ends here, not just 3. The values are matched to the fields by
    // position; the last two lists share a type, so swapping them would still compile.
    return {22.0f,
            16.0f,
            {crate("ContainerA", -8, -2, 3.0f, 1.2f), crate("ContainerB", 8, 2, 3.0f, 1.2f),
             crate("Pillar", 0, 0, 1.0f, 1.0f, 45.0f)},
            {{crate("Crates1", -4, 8), crate("Crates2", 5, -8)},
             {crate("Crates1", 4, 8), crate("Crates2", -5, -8)},
             {crate("Barrier", 0, 7, 5.0f, 0.5f), crate("Crates2", 0, -8)}},
            {{-19, 0, 12}, {-19, 0, -12}, {-18, 0, 0}, {-15, 0, 6}},
            {{-18, 0, -12}, {18, 0, 12}, {18, 0, -12}, {-18, 0, 12}, {18, 0, 0}, {0, 0, -12}, {-18, 0, 0}, {9, 0, 12}}};
}

} // namespace scenes
