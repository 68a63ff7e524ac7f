/*
 * Builds two registries over one shared content: a plain one straight from the scene builders, and
 * the game's, whose entries run the plain builder and then label the active scene. The string
 * check takes the plain one, authors each scene in a scratch engine of its own and applies one
 * strings table to them in turn.
 */
#include "scenes/GameScenes.h"

#include "platform/audio/AudioSystem.h"

#include "platform/core/Engine.h"
#include "scenes/SceneStrings.h"
#include "scenes/content/GameContent.h"

#include <string>

namespace scenes {

namespace {

// The scenes as their builders author them, before the strings table labels them.
engine::SceneRegistry authoredScenes(const std::shared_ptr<const GameContent>& content) {
    engine::SceneRegistry registry;
    registry.add(bootSceneIndex, {"Boot", [content](engine::Engine& engine) { buildBootScene(engine, *content); }});
    registry.add(menuSceneIndex, {"Menu", [content](engine::Engine& engine) { buildMenuScene(engine, *content); }});
    for (int index : playSceneIndexes)
        registry.add(index, {"Play" + std::to_string(index), [content, index](engine::Engine& engine) {
                                 buildPlayScene(engine, *content, index);
                             }});
    return registry;
}

// gameScenes dereferences what find answers for each of these, so an index authoredScenes does not
// register must not stand here; one left out gets no entry in the game's registry.
std::vector<int> sceneIndexes() {
    std::vector<int> indexes{bootSceneIndex, menuSceneIndex};
    indexes.insert(indexes.end(), playSceneIndexes.begin(), playSceneIndexes.end());
    return indexes;
}

} // namespace

void addMusicTracks(engine::Engine& engine, const GameContent& content) {
    for (const engine::MusicTrack& track : content.tracks) engine::audioSystem(engine).addTrack(track);
}

engine::SceneRegistry gameScenes(std::shared_ptr<const GameContent> content) {
    engine::SceneRegistry authored = authoredScenes(content);
    engine::SceneRegistry registry;
    for (int index : sceneIndexes()) {
        const engine::SceneDefinition* scene = authored.find(index);
        // The builder is copied, as `authored` ends with this call; the captured pointer keeps the
        // content alive for it.
        registry.add(index, {scene->name, [content, build = scene->build](engine::Engine& engine) {
                                 build(engine);
                                 // In the words of the device's culture, where the content has them.
                                 std::vector<StringRecord> labels = content->stringsFor(engine.device().culture);
                                 SceneStrings(labels).apply(engine.activeScene());
                             }});
    }
    return registry;
}

std::vector<std::string> checkStrings(const std::shared_ptr<const GameContent>& content) {
    // Shared by the whole loop, since a path may name an object of just one scene: problems are
    // asked for after the last.
    SceneStrings strings(content->strings);
    for (int index : sceneIndexes()) {
        engine::Engine scratch(authoredScenes(content));
        scratch.authorScene(index);
        strings.apply(scratch.activeScene());
    }
    return strings.problems(content->stringsFile);
}

} // namespace scenes
