// A small walled arena for the character package's tests: one scene whose builder the test fills,
// the engine seeded, and the package's hooks emptied before and after.
#pragma once

#include "platform/character/Arena.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/CharacterHooks.h"
#include "platform/core/Engine.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace character_testing {

using namespace engine;
using namespace engine::character;

class ArenaTest : public ::testing::Test {
public:
    ArenaTest() { resetCharacterHooks(); }
    ~ArenaTest() override { resetCharacterHooks(); }

    // Builds a 20 x 20 arena with the given cover, then whatever `extra` adds, and runs the first frame.
    Engine& start(std::vector<BoxSetup> cover, std::function<void(Engine&)> extra, std::uint64_t seed = 1) {
        EngineOptions options;
        options.seed = seed;
        engine_ = std::make_unique<Engine>(testing_support::scenesOf({[cover, extra](Engine& e) {
                                               ArenaSetup setup;
                                               setup.halfWidth = 10.0f;
                                               setup.halfDepth = 10.0f;
                                               setup.cover = cover;
                                               buildArena(e, setup);
                                               if (extra) extra(e);
                                           }}),
                                           std::move(options));
        engine_->step();
        return *engine_;
    }

    GameObject& object(const std::string& name) {
        GameObject* found = engine_->activeScene().findRoot(name);
        if (!found) throw std::runtime_error("no root object " + name);
        return *found;
    }
    template <class T>
    T& component(const std::string& name) {
        T* found = object(name).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on " + name);
        return *found;
    }

    std::unique_ptr<Engine> engine_;
};

// A rifle on the character's hand holder in slot 1, with a holster copy.
inline void giveRifle(Engine& e, GameObject& character, WeaponDef setup = {}) {
    setup.name = "Rifle";
    GameObject& hand = buildWeapon(e, *character.findChild("RightHand"), setup);
    GameObject& holster = e.createObject("RifleHolster", character.findChild("RightHolster"));
    equip(character, 1, &hand, &holster);
}

} // namespace character_testing
