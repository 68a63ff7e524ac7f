// Placing characters: the player at one of its starting points, one random child of AI_Random.
#include "match/AI_Random.h"
#include "match/SpawnPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Three children but smaller counts show that the draw follows Componentes and not the number of
// children: with 3 authored the count drops to 2, so Cover0 or Cover1 comes on and Cover2 stays
// off. With 1 authored the count drops to 0 and Cover0 is still chosen.
TEST(AI_Random, SwitchesOnOneChildBelowTheAuthoredCountLessOne) {
    struct Case {
        int authored;
        std::set<int> possible;
    };
    for (const Case& each : std::vector<Case>{{1, {0}}, {3, {0, 1}}}) {
        std::set<int> seen;
        // A new engine for every seed gives every run its own draw. The collected set must equal
        // the expected one, so it catches a child that should stay off as well as one that never
        // gets its turn.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::EngineOptions options;
            options.seed = seed;
            engine::Engine e(testing_support::scenesOf({[&](engine::Engine& en) {
                                 auto& group = en.createObject("Covers");
                                 group.addComponent<match::AI_Random>().Componentes = each.authored;
                                 // The children start switched off, so one found active after the
                                 // step was switched on by the component.
                                 for (int i = 0; i < 3; ++i)
                                     en.createObject("Cover" + std::to_string(i), &group).setActive(false);
                             }}),
                             std::move(options));
            e.step();
            auto& group = *e.find("Covers");
            int active = 0;
            for (std::size_t i = 0; i < group.childCount(); ++i)
                if (group.child(i)->activeSelf()) {
                    ++active;
                    seen.insert(int(i));
                }
            EXPECT_EQ(active, 1);
            EXPECT_EQ(group.getComponent<match::AI_Random>()->Componentes, each.authored - 1);
        }
        EXPECT_EQ(seen, each.possible) << "authored " << each.authored;
    }
}

// The starting points stand at x = 0, 10 and 20 with z = 5. The first shares its x with an unmoved
// player, so the check on z is what proves the player was placed there.
TEST(SpawnPlayer, PutsThePlayerOnOneOfItsStartingPointsAndKeepsItsRotation) {
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::EngineOptions options;
        options.seed = seed;
        engine::Engine e(testing_support::scenesOf({[](engine::Engine& en) {
                             auto& player = en.createObject("Player");
                             // The points keep their default rotation, so a spawn that copied a
                             // point's rotation as well as its position would lose these 30
                             // degrees.
                             player.transform().rotate({0.0f, 30.0f, 0.0f});
                             auto& spawner = en.createObject("PlayerSpawn");
                             auto& spawn = spawner.addComponent<match::SpawnPlayer>();
                             spawn.Player = player;
                             for (int i = 0; i < 3; ++i) {
                                 auto& point = en.createObject("Start" + std::to_string(i), &spawner);
                                 point.transform().localPosition = {float(i) * 10.0f, 0.0f, 5.0f};
                                 spawn.SpawnPoint.emplace_back(point);
                             }
                         }}),
                         std::move(options));
        e.step();
        auto& player = *e.find("Player");
        seen.insert(player.transform().localPosition.x);
        EXPECT_EQ(player.transform().localPosition.z, 5.0f);
        EXPECT_NEAR(player.transform().localEulerDegrees().y, 30.0f, 1e-3f);
    }
    // The exact comparison of floats holds because 0, 10 and 20 have exact float values and the
    // position is taken over without arithmetic that rounds.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 10.0f, 20.0f}));
}

} // namespace
