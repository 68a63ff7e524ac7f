// The arena's neighbour questions, answered through its grid, against a look at every character:
// segments that run past the crowd's edges, along a row or a column, characters whose feet stand
// exactly on cell edges, and a crowd read between the motors' moves of one physics step.
#include "CharacterTestArena.h"

#include "platform/character/Character.h"
#include "platform/core/Behaviour.h"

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

// Asks crowdNear, after the motors of this physics step have moved (it is added after them, so
// its step comes last), what a look at every character's feet finds.
class CrowdProbe : public engine::Behaviour {
public:
    std::vector<glm::vec3> points;
    int mismatches = 0, asked = 0, found = 0;

protected:
    void fixedUpdate() override {
        Arena& arena = *Arena::of(engine());
        for (const glm::vec3& at : points) {
            std::vector<std::pair<Character*, glm::vec2>> seen, expected;
            for (const Arena::Neighbour& each : arena.crowdNear(at, 0.8f)) seen.push_back({each.character, {each.x, each.z}});
            for (auto& ref : arena.characters()) {
                Character* each = ref.get();
                glm::vec3 apart = each->position() - at;
                if (each->alive() && std::hypot(apart.x, apart.z) < each->radius + 0.8f)
                    expected.push_back({each, {each->position().x, each->position().z}});
            }
            mismatches += seen != expected;
            found += int(seen.size());
            ++asked;
        }
    }
};

TEST_F(ArenaNeighbours, ACrowdReadBetweenTheMotorsMovesSeesWhereEachCharacterNowStands) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    start({}, [&](Engine& e) {
        for (int k = 0; k < 80; ++k)
            buildCharacter(e, {.name = "C" + std::to_string(k), .position = {across(random), 0.0f, across(random)}});
    });
    Arena& arena = component<Arena>("Arena");
    for (auto& each : arena.characters()) each->move({across(random), 0.0f, across(random)}, true);
    auto& probe = engine_->createObject("Probe").addComponent<CrowdProbe>();
    for (int k = 0; k < 12; ++k) probe.points.push_back({across(random), 0.0f, across(random)});
    engine_->stepFrames(30);
    EXPECT_GT(probe.asked, 0);
    EXPECT_GT(probe.found, probe.asked) << "the points stand in the crowd";
    EXPECT_EQ(probe.mismatches, 0);
}

} // namespace
