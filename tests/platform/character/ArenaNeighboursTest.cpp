// The arena's neighbour questions, answered through its grid, against a look at every character:
// segments that run past the crowd's edges, along a row or a column, and characters whose feet
// stand exactly on cell edges.
#include "CharacterTestArena.h"

#include "platform/character/Character.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <random>

using namespace character_testing;

namespace {

using ArenaNeighbours = ArenaTest;

bool besideByHand(const Character& each, glm::vec3 from, glm::vec3 to, float reach) {
    glm::vec3 line = to - from, offset = each.position() - from;
    line.y = offset.y = 0.0f;
    float length = glm::length(line);
    if (length < 1e-4f) return false;
    line /= length;
    float along = glm::dot(offset, line);
    return along > 0.0f && along < length && glm::length(offset - line * along) < each.radius + reach;
}

TEST_F(ArenaNeighbours, CharactersAlongASegmentAreThoseALookAtEveryOneFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-9.0f, 9.0f);
    start({}, [&](Engine& e) {
        for (int k = 0; k < 60; ++k) {
            glm::vec3 at{across(random), 0.0f, across(random)};
            if (k < 6) at = {float(k) - 2.0f, 0.0f, 1.0f}; // on cell edges
            buildCharacter(e, {.name = "C" + std::to_string(k), .position = at});
        }
    });
    Arena& arena = component<Arena>("Arena");
    std::vector<Character*> everyone;
    for (auto& each : arena.characters()) everyone.push_back(each.get());
    std::vector<std::pair<glm::vec3, glm::vec3>> segments = {
        {{-20.0f, 0.0f, 1.0f}, {20.0f, 0.0f, 1.0f}},   // along a row, past both ends
        {{-2.0f, 0.0f, -30.0f}, {-2.0f, 0.0f, 30.0f}}, // along a column
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},      // no length
    };
    for (int k = 0; k < 40; ++k)
        segments.push_back({{2.0f * across(random), 0.0f, 2.0f * across(random)},
                            {across(random), 0.0f, across(random)}});
    for (auto [from, to] : segments)
        for (float reach : {0.0f, 0.5f, 3.0f}) {
            std::vector<Character*> found = arena.charactersAlong(from, to, reach), expected;
            for (Character* each : everyone)
                if (besideByHand(*each, from, to, reach)) expected.push_back(each);
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected) << "from " << from.x << "," << from.z << " to " << to.x << "," << to.z
                                       << " reach " << reach;
        }
}

} // namespace
