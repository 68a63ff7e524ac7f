// The scenes of the game's build, by build index: 0 the boot scene whose loading screen loads
// the menu, 1 the menu; the play scenes follow. Builders take the game's content.
#pragma once

#include "platform/core/SceneRegistry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace scenes {

struct GameContent;

constexpr int bootSceneIndex = 0;
constexpr int menuSceneIndex = 1;
// The play scenes; every room of rooms.toml names one of them.
inline constexpr std::array<int, 2> playSceneIndexes{2, 3};

// Each scene is labelled from the content's strings table once its builder has run.
engine::SceneRegistry gameScenes(std::shared_ptr<const GameContent> content);
// Builds every scene apart, waking nothing, and answers a "file:line: path: what" line for each
// string whose path names no object of any scene, or an object that takes no label from it.
std::vector<std::string> checkStrings(const std::shared_ptr<const GameContent>& content);

// Makes the content's music tracks known to the engine's audio, for the scene's music to play.
void addMusicTracks(engine::Engine& engine, const GameContent& content);

void buildBootScene(engine::Engine& engine, const GameContent& content);
void buildMenuScene(engine::Engine& engine, const GameContent& content);
// The play scene at buildIndex, with the rooms of the content that play in it (scenes/PlayScene.cpp).
void buildPlayScene(engine::Engine& engine, const GameContent& content, int buildIndex);

} // namespace scenes
