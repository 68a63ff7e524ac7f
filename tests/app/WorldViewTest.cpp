// The world of a match draws itself through the main camera without a window: the arena's boxes,
// the characters and a shot's tracer, which starts at the shooter's muzzle, each with its record;
// a character's record names the bones its parts are drawn on, the hands on its weapon, and its
// limbs move while it runs and stay still while it stands.
#include "app/window/WorldView.h"
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Fields.h"
#include "match/ArenaDressing.h"
#include "match/RoomLook.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// The menu's first seconds, then the room's play scene loaded with the room stored, three frames in.
void enterRoom(engine::Engine& game, const scenes::GameContent& content, int room) {
    game.stepSeconds(2.0);
    game.settings().setInt("ROOM", room);
    game.loadScene(content.rooms[std::size_t(room)].scene);
    game.stepFrames(3);
}

TEST(WorldView, TheArenaTheCharactersAndAShotDrawThemselvesWithTheirRecords) {
    auto content = scenes::builtInContent();
    engine::Engine game(scenes::gameScenes(content));
    enterRoom(game, *content, 0);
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
    EXPECT_GT(view.list().meshes.size(), std::size_t(kinds["wall"] + kinds["cover"] + 1));
}

struct PartRect {
    float x0, y0, x1, y1;
    bool overlaps(const PartRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The player's drawn parts by name ("held" and "carried" by the weapon they are) with their bone
// and screen rectangle, from one gathered frame.
struct FigurePartSeen {
    std::string bone;
    std::optional<PartRect> rect;
};
std::map<std::string, FigurePartSeen> playerParts(app::WorldView& view) {
    engine::DrawnItems drawn;
    EXPECT_TRUE(view.gatherScene(1280, 720, drawn));
    std::map<std::string, FigurePartSeen> parts;
    for (const auto& item : drawn.items()) {
        if (item.kind != "character" || item.path != "Player") continue;
        for (const auto& part : item.more["parts"]) {
            std::string name = part["part"];
            if (part.contains("weapon")) name += " " + part["weapon"].get<std::string>();
            FigurePartSeen found{part["bone"], std::nullopt};
            if (part.contains("rect")) found.rect = PartRect{part["rect"][0], part["rect"][1], part["rect"][2], part["rect"][3]};
            parts[name] = found;
        }
    }
    return parts;
}

const char* const limbNames[] = {"leftUpperArm", "leftLowerArm",  "leftHand",     "rightUpperArm",
                             "rightLowerArm", "rightHand",    "leftUpperLeg", "leftLowerLeg",
                             "leftFoot",      "rightUpperLeg", "rightLowerLeg", "rightFoot"};

// How far the limbs moved on the screen between two frames, against the torso (the camera follows it).
float limbsMoved(const std::map<std::string, FigurePartSeen>& before, const std::map<std::string, FigurePartSeen>& after) {
    const PartRect &torso = *before.at("torso").rect, &torsoAfter = *after.at("torso").rect;
    float most = 0.0f;
    for (const char* limb : limbNames) {
        const PartRect &a = *before.at(limb).rect, &b = *after.at(limb).rect;
        most = std::max({most, std::abs((a.x0 - torso.x0) - (b.x0 - torsoAfter.x0)),
                         std::abs((a.y1 - torso.y0) - (b.y1 - torsoAfter.y0)),
                         std::abs((a.x1 - torso.x0) - (b.x1 - torsoAfter.x0))});
    }
    return most;
}

TEST(WorldView, AFiguresPartsNameItsBonesItsHandsHoldItsRifleAndOnlyARunningOnesLimbsMove) {
    auto content = scenes::builtInContent();
    engine::Engine game(scenes::gameScenes(content));
    enterRoom(game, *content, 0);
    app::WorldView view(game);
    auto standing = playerParts(view);

    const std::set<std::string> bones{"hips", "torso", "neck", "head"};
    std::set<std::string> drawnOn;
    for (const auto& [name, part] : standing) drawnOn.insert(part.bone);
    for (const char* limb : limbNames) EXPECT_TRUE(drawnOn.count(limb)) << "nothing drawn on the " << limb;
    for (const std::string& bone : bones) EXPECT_TRUE(drawnOn.count(bone)) << "nothing drawn on the " << bone;
    ASSERT_TRUE(standing.count("held rifle"));
    EXPECT_EQ(standing["held rifle"].bone, "rightHand");
    ASSERT_TRUE(standing["held rifle"].rect && standing["leftHand"].rect && standing["rightHand"].rect);
    EXPECT_TRUE(standing["held rifle"].rect->overlaps(*standing["rightHand"].rect));
    EXPECT_TRUE(standing["held rifle"].rect->overlaps(*standing["leftHand"].rect)) << "both hands on the rifle";
    EXPECT_TRUE(standing.count("carried pistol") && standing.count("carried knife"));

    game.stepFrames(7);
    EXPECT_LT(limbsMoved(standing, playerParts(view)), 0.5f) << "a standing figure keeps its limbs still";

    game.input().holdCommand({.move = {0.0f, 1.0f}, .run = true});
    game.stepFrames(20);
    auto running = playerParts(view);
    game.stepFrames(4);
    EXPECT_GT(limbsMoved(running, playerParts(view)), 3.0f) << "a running figure's limbs move";
}

} // namespace

namespace {

// The props each kind of place must show among its drawn records.
const std::map<std::string, std::vector<std::string>> propsOfKit{
    {"yard", {"tree", "tower", "target", "barricade"}},     {"warehouse", {"shelf", "crate", "truss"}},
    {"harbor", {"container", "bollard", "crane", "water"}}, {"refinery", {"tank", "pipe", "valve", "stack"}},
    {"citadel", {"tower", "merlon", "keep", "capstone"}}};

} // namespace

// Each room's arena is drawn as a place of its own: its sky, sun and haze, its surfaces on the
// floor, walls and cover that the match knows, and props of its kind; the boxes stay the scene's.
TEST(WorldView, EachRoomIsDrawnAsItsOwnPlaceOnTheSameBoxes) {
    auto content = scenes::builtInContent();
    std::vector<glm::vec3> skies;
    for (std::size_t room = 0; room < content->rooms.size(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        const auto& look = content->rooms[room].look;
        engine::Engine game(scenes::gameScenes(content));
        enterRoom(game, *content, int(room));
        app::WorldView view(game);
        engine::DrawnItems drawn;
        ASSERT_TRUE(view.gatherScene(1280, 720, drawn));

        ASSERT_TRUE(view.list().look.has_value());
        EXPECT_EQ(view.list().look->zenith, look.world.zenith);
        skies.push_back(view.list().look->zenith);
        std::set<std::string> built, seen;
        engine::Fields dressing(nullptr);
        game.find("Arena")->getComponent<match::ArenaDressing>()->describe(dressing);
        for (auto& [prop, count] : dressing.json()["props"].items()) built.insert(prop);
        for (const auto& item : drawn.items())
            if (item.kind == "prop") seen.insert(item.text);
        int kitSeen = 0;
        for (const std::string& prop : propsOfKit.at(std::string(match::propKitName(look.props)))) {
            EXPECT_TRUE(built.count(prop)) << "no " << prop;
            kitSeen += int(seen.count(prop));
        }
        EXPECT_GE(kitSeen, 2) << "the camera behind the player sees the place's props";

        int floors = 0, walls = 0, cover = 0;
        for (const auto* box : game.find("Arena")->getComponentsInChildren<engine::character::StaticBox>()) {
            const engine::Surface& expected = box->kind == engine::character::BoxKind::Floor ? (++floors, look.ground)
                                              : box->kind == engine::character::BoxKind::Wall ? (++walls, look.walls)
                                                                                              : (++cover, look.cover);
            ASSERT_TRUE(box->surface.has_value());
            EXPECT_EQ(box->surface->pattern, expected.pattern);
        }
        EXPECT_EQ(floors, 1);
        EXPECT_EQ(walls, 4);
        EXPECT_GE(cover, 4);
        engine::Fields arenaFields(nullptr);
        engine::character::Arena::of(game)->describe(arenaFields);
        EXPECT_EQ(arenaFields.json()["boxes"], 5 + cover) << "props are no obstacles";
    }
    for (std::size_t a = 0; a < skies.size(); ++a)
        for (std::size_t b = a + 1; b < skies.size(); ++b) EXPECT_NE(skies[a], skies[b]) << a << " and " << b;
}
