/*
 * Checks how the turn and aiming sensitivities travel between the stored settings, the panel's
 * sliders and the player's input. A rig stores optional values and then runs one frame, in which
 * the input wakes and takes over the usable ones. The tests then move sliders, which change the
 * input at once, and call Save to store them or Cancel to go back to the stored values, or to the
 * configured ones where a key is absent or refused. Refusals are followed through the messages
 * that the engine's error sink collects. The character hooks are shared between rigs, so a rig
 * resets them at both ends of its life.
 */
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
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::character::ShooterInput;
using profile::Configurations;
namespace keys = profile::keys;

// A play scene's settings panel and a player's character whose input wakes with the hook installed.
struct SettingsRig {
    explicit SettingsRig(std::optional<float> storedTurn = {}, std::optional<float> storedAim = {}) {
        engine::character::resetCharacterHooks();
        // The hook and the stored values must be in place before stepFrames, because the input
        // reads them when it wakes in that first frame. Installed later, the hook would miss the
        // wake and the input would keep its configured values.
        engine::character::characterHooks().inputWake = profile::applyInputSensitivity;
        if (storedTurn) engine.settings().setFloat(keys::SENSIBILIDADE, *storedTurn);
        if (storedAim) engine.settings().setFloat(keys::MIRA, *storedAim);
        engine.stepFrames(1);
    }
    ~SettingsRig() { engine::character::resetCharacterHooks(); }

    // Declared before the engine on purpose: members are built in this order and destroyed in
    // reverse, so the list exists for as long as the engine's error sink can write to it.
    std::vector<std::string> errors;
    Engine engine{testing_support::scenesOf({[](Engine& e) {
                      scenes::buildSettingsPanel(e, e.createObject("Canvas"));
                      engine::character::CharacterSetup player;
                      player.name = "Player";
                      engine::character::buildCharacter(e, player);
                  }}),
                  [this] {
                      engine::EngineOptions options;
                      options.errorSink = [this](const std::string& message) { errors.push_back(message); };
                      return options;
                  }()};
    ShooterInput& input() { return *engine.find("Player")->getComponent<ShooterInput>(); }
    Configurations& config() { return *engine.find("Configuracoes")->getComponent<Configurations>(); }
    engine::Slider& slider(const char* name) {
        return *engine.find("Configuracoes")->findChild("ConfigPanel")->findChild(name)->getComponent<engine::Slider>();
    }
    // One stored turn speed sets both axes, so vertical defaults to turn. It has to be given when
    // the input keeps its configured speeds, which differ: 2 horizontally and 1 vertically.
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
    // Default values written at wake would look like a saved choice from then on, and Cancel could
    // no longer tell the two apart, so the keys must stay absent.
    EXPECT_FALSE(rig.engine.settings().hasKey(keys::SENSIBILIDADE));
    EXPECT_FALSE(rig.engine.settings().hasKey(keys::MIRA));
}

TEST(Configurations, StoredValuesApplyAtWakeAndShowWhenThePanelOpens) {
    SettingsRig rig(3.5f, 0.5f);
    rig.expectSensitivity(3.5f, 0.5f);
    // The stored values reach the input without the panel; the sliders are read only after
    // OpenConfig, which is what brings them up to date.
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

// The input is configured with turn speeds 2 (horizontal) and 1 (vertical) and an aiming multiplier of 1.
TEST(Configurations, CancelTakesBackTheConfiguredValueOfEveryKeyNeverSavedOrRefused) {
    // Turn speed and aiming multiplier are taken back independently. For "a refused turn speed"
    // the sliders first set 6 and 1.5; Cancel then refuses the stored -1 and returns to 2 and 1,
    // but accepts the stored 0.5 for aiming. Vertical has its own column because the slider had
    // set both axes to 6.
    struct Case {
        const char* what;
        std::optional<float> storedTurn, storedAim;
        float turn, vertical, aim;
        const char* message; // of the refused value, or empty
    } cases[] = {
        {"nothing saved", {}, {}, 2.0f, 1.0f, 1.0f, ""},
        {"only the aiming multiplier saved", {}, 0.5f, 2.0f, 1.0f, 0.5f, ""},
        {"only the turn speed saved", 3.0f, {}, 3.0f, 3.0f, 1.0f, ""},
        {"a refused turn speed", -1.0f, 0.5f, 2.0f, 1.0f, 0.5f,
         "the stored \"SENSIBILIDADE\" -1 is no usable sensitivity; the turn speed 2 (vertical 1) is kept"},
        {"a refused aiming multiplier", 3.0f, 0.0f, 3.0f, 3.0f, 1.0f,
         "the stored \"MIRA\" 0 is no usable sensitivity; the aiming multiplier 1 is kept"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        SettingsRig rig(each.storedTurn, each.storedAim);
        rig.slider("SensibilidadeSlider").setValue(6.0f);
        rig.slider("MiraSensibilidadeSlider").setValue(1.5f);
        // A refused value is already reported once at wake. Clearing the list leaves just what
        // Cancel reports.
        rig.errors.clear();
        rig.config().Cancel();
        rig.expectSensitivity(each.turn, each.aim, each.vertical);
        if (*each.message) EXPECT_EQ(rig.errors, std::vector<std::string>{each.message});
        else EXPECT_TRUE(rig.errors.empty());
    }
}

TEST(Configurations, ARefusedStoredValueAtWakeNamesTheValueTheInputKeeps) {
    SettingsRig rig(0.0f, std::numeric_limits<float>::infinity());
    // The whole list is compared, so the order counts too: turn speed first, then aiming. One
    // refused value does not stop the other from being examined.
    EXPECT_EQ(rig.errors, (std::vector<std::string>{
                              "the stored \"SENSIBILIDADE\" 0 is no usable sensitivity; the turn speed 2 (vertical 1) is kept",
                              "the stored \"MIRA\" inf is no usable sensitivity; the aiming multiplier 1 is kept"}));
}

// Across these tests 0, -1 and infinity are refused, so a usable sensitivity is finite and above
// zero.
TEST(Configurations, AValueThatCannotTurnTheCameraIsRefusedAtWakeAndAtSave) {
    SettingsRig rig(std::numeric_limits<float>::infinity(), -1.0f);
    rig.expectSensitivity(2.0f, 1.0f, 1.0f);
    // The range is set to start at 0 so that the slider can hold the value that Save has to
    // refuse.
    rig.slider("SensibilidadeSlider").setRange(0.0f, 10.0f);
    rig.slider("SensibilidadeSlider").setValue(0.0f);
    rig.config().Save();
    rig.expectSensitivity(2.0f, 1.0f, 1.0f);
    // The infinity stored at the start serves as a marker: had Save written the slider's 0 or the
    // kept 2, it would be gone.
    EXPECT_TRUE(std::isinf(rig.engine.settings().getFloat(keys::SENSIBILIDADE))); // nothing was stored
}

} // namespace
