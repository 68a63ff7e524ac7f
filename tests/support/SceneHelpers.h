// Helpers the scene tests share: the menu of the built-in content, every object's path, a text's line.
#pragma once

#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace testing_support {

inline void menuOfBuiltInContent(engine::Engine& engine) { scenes::buildMenuScene(engine, *scenes::builtInContent()); }

// Adds the path of object and of every object under it ("Canvas/PanelBuy/Confirm") to paths.
inline void collectPaths(const engine::GameObject& object, const std::string& prefix, std::set<std::string>& paths) {
    std::string path = prefix.empty() ? object.name() : prefix + "/" + object.name();
    paths.insert(path);
    for (auto& child : object.children()) collectPaths(*child, path, paths);
}

// 1-based line of the first occurrence of text in file.
inline int lineOf(const std::string& file, const std::string& text) {
    auto at = file.find(text);
    EXPECT_NE(at, std::string::npos) << "the fixture lost \"" << text << "\"";
    return 1 + int(std::count(file.begin(), file.begin() + std::ptrdiff_t(at), '\n'));
}

} // namespace testing_support
