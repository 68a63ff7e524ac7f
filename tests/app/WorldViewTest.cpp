// The world of a match draws itself through the main camera without a window: the arena's boxes,
// the characters and a shot's tracer, which starts at the shooter's muzzle, each with its record.
#include "app/window/WorldView.h"
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>

namespace {

// Runs the game with no window, enters the first room's scene, notes one shot by hand and has the
// view gather a single frame. That frame is checked from two sides: the records, by kind, path and
// text, and the view's own list of meshes and lines. The shot has to be noted before the
// gathering, and the gathering has to succeed before either side is read.
TEST(WorldView, TheArenaTheCharactersAndAShotDrawThemselvesWithTheirRecords) {
    auto content = scenes::builtInContent();
    engine::Engine game(scenes::gameScenes(content));
    game.stepSeconds(2.0);
    game.settings().setInt("ROOM", 0);
    game.loadScene(content->rooms[0].scene);
    game.stepFrames(3);
    auto& player = *game.find("Player")->getComponent<engine::character::Character>();
    auto& arena = *engine::character::Arena::of(game);
    arena.noteShot(player.eyePosition(), player.eyePosition() + player.forward() * 10.0f, false, false);

    app::WorldView view(game);
    engine::DrawnItems drawn;
    ASSERT_TRUE(view.gatherScene(1280, 720, drawn));
    std::map<std::string, int> kinds;
    const engine::DrawnItem* tracer = nullptr;
    bool playerSeen = false;
    for (const auto& item : drawn.items()) {
        // A kind first met here starts from zero, and one that was never drawn reads as zero
        // below.
        ++kinds[item.kind];
        if (item.kind == "tracer") tracer = &item;
        if (item.kind == "character" && item.path == "Player") playerSeen = item.more["alive"].get<bool>();
    }
    EXPECT_EQ(kinds["floor"], 1);
    EXPECT_GT(kinds["wall"], 0);
    EXPECT_TRUE(playerSeen);
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->path, "Player");
    EXPECT_EQ(tracer->text, "missed");
    auto start = tracer->more["worldStart"].get<std::vector<float>>();
    glm::vec3 muzzle(start[0], start[1], start[2]);
    EXPECT_GT(glm::length(muzzle - player.eyePosition()), 0.05f) << "from the figure's hand, not its eyes";
    EXPECT_LT(glm::length(muzzle - player.position()), 2.5f) << "and at the figure";
    ASSERT_EQ(view.list().lines.size(), 1u);
    // The 1 stands for the floor. With 4 walls and 6 covers the boxes make 11, so at least 12
    // meshes are needed and boxes alone do not pass.
    EXPECT_GT(view.list().meshes.size(), std::size_t(kinds["wall"] + kinds["cover"] + 1));
}

} // namespace
