#include "profile/Configurations.h"

#include "profile/ProfileKeys.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/CharacterHooks.h"
#include "platform/core/Engine.h"
#include "scenes/SettingsPanel.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using engine::Engine;
using engine::character::ShooterInput;
using profile::Configurations;
namespace keys = profile::keys;

// A play scene's settings panel and a player's character whose input wakes with the hook installed.
struct SettingsRig {
    explicit SettingsRig(std::optional<float> storedTurn = {}, std::optional<float> storedAim = {}) {
        engine::character::resetCharacterHooks();
        engine::character::characterHooks().inputWake = profile::applyInputSensitivity;
        if (storedTurn) engine.settings().setFloat(keys::SENSIBILIDADE, *storedTurn);
        if (storedAim) engine.settings().setFloat(keys::MIRA, *storedAim);
        engine.stepFrames(1);
    }
    ~SettingsRig() { engine::character::resetCharacterHooks(); }

    Engine engine{testing_support::scenesOf({[](Engine& e) {
        scenes::buildSettingsPanel(e, e.createObject("Canvas"));
        engine::character::CharacterSetup player;
        player.name = "Player";
        engine::character::buildCharacter(e, player);
    }})};
    ShooterInput& input() { return *engine.find("Player")->getComponent<ShooterInput>(); }
    Configurations& config() { return *engine.find("Configuracoes")->getComponent<Configurations>(); }
    engine::Slider& slider(const char* name) {
        return *engine.find("Configuracoes")->findChild("ConfigPanel")->findChild(name)->getComponent<engine::Slider>();
    }
    void expectSensitivity(float turn, float aim, std::optional<float> vertical = {}) {
        EXPECT_FLOAT_EQ(input().horizontalTurnSpeed, turn);
        EXPECT_FLOAT_EQ(input().verticalTurnSpeed, vertical.value_or(turn));
        EXPECT_FLOAT_EQ(input().aimingTurnMultiplier, aim);
    }
};

TEST(Configurations, AFreshProfileKeepsTheInputsOwnValuesAndWritesNothing) {
    SettingsRig rig;
    rig.expectSensitivity(2.0f, 1.0f, 1.0f); // as the input was configured
    EXPECT_EQ(rig.config().Player.get(), &rig.input());
    EXPECT_FALSE(rig.engine.settings().hasKey(keys::SENSIBILIDADE));
    EXPECT_FALSE(rig.engine.settings().hasKey(keys::MIRA));
}

TEST(Configurations, StoredValuesApplyAtWakeAndShowWhenThePanelOpens) {
    SettingsRig rig(3.5f, 0.5f);
    rig.expectSensitivity(3.5f, 0.5f);
    rig.config().OpenConfig();
    EXPECT_FLOAT_EQ(rig.slider("SensibilidadeSlider").value(), 3.5f);
    EXPECT_FLOAT_EQ(rig.slider("MiraSensibilidadeSlider").value(), 0.5f);
}

TEST(Configurations, SaveStoresBothSlidersAndCancelTakesTheSavedValuesBack) {
    SettingsRig rig;
    rig.slider("SensibilidadeSlider").setValue(4.0f);
    rig.slider("MiraSensibilidadeSlider").setValue(2.0f);
    rig.config().Save();
    EXPECT_FLOAT_EQ(rig.engine.settings().getFloat(keys::SENSIBILIDADE), 4.0f);
    EXPECT_FLOAT_EQ(rig.engine.settings().getFloat(keys::MIRA), 2.0f);
    rig.expectSensitivity(4.0f, 2.0f);

    rig.slider("SensibilidadeSlider").setValue(6.0f); // applied at once, not yet saved
    rig.expectSensitivity(6.0f, 2.0f);
    rig.config().Cancel();
    rig.expectSensitivity(4.0f, 2.0f);
    EXPECT_FLOAT_EQ(rig.slider("SensibilidadeSlider").value(), 6.0f); // the sliders are not touched
}

TEST(Configurations, CancelWithNothingSavedKeepsTheCameraTurning) {
    SettingsRig rig;
    rig.slider("SensibilidadeSlider").setValue(6.0f);
    rig.config().Cancel();
    rig.expectSensitivity(6.0f, 1.0f); // never 0: an absent key keeps what the input has
}

TEST(Configurations, AValueThatCannotTurnTheCameraIsRefusedAtWakeAndAtSave) {
    SettingsRig rig(std::numeric_limits<float>::infinity(), -1.0f);
    rig.expectSensitivity(2.0f, 1.0f, 1.0f);
    rig.slider("SensibilidadeSlider").setRange(0.0f, 10.0f);
    rig.slider("SensibilidadeSlider").setValue(0.0f);
    rig.config().Save();
    rig.expectSensitivity(2.0f, 1.0f, 1.0f);
    EXPECT_TRUE(std::isinf(rig.engine.settings().getFloat(keys::SENSIBILIDADE))); // nothing was stored
}

} // namespace
