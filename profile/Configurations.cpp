#include "profile/Configurations.h"

#include "profile/ProfileKeys.h"
#include "platform/character/CharacterHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <cmath>
#include <optional>

namespace profile {

namespace {

// The stored value of a sensitivity key, or nothing when it is absent or could not turn a camera.
std::optional<float> storedSensitivity(engine::Engine& engine, const char* key) {
    auto& settings = engine.settings();
    if (!settings.hasKey(key)) return std::nullopt;
    float value = settings.getFloat(key);
    if (!usableSensitivity(value)) {
        engine.reportError(std::string("the stored \"") + key + "\" " + std::to_string(value) +
                           " is no usable sensitivity; the configured one is kept");
        return std::nullopt;
    }
    return value;
}

void setTurnSpeed(engine::character::ShooterInput& input, float value) {
    input.horizontalTurnSpeed = value;
    input.verticalTurnSpeed = value;
}

} // namespace

bool usableSensitivity(float value) { return std::isfinite(value) && value > 0.0f; }

void applyInputSensitivity(engine::character::ShooterInput& input) {
    engine::Engine& engine = input.engine();
    auto* panel = engine.find("Configuracoes");
    Configurations* config = panel ? panel->getComponent<Configurations>() : nullptr;
    auto* link = input.gameObject().getComponent<InputConfig>();
    if (!link) link = &input.gameObject().addComponent<InputConfig>();
    link->Config = config;
    if (config) config->Player = input;
    if (auto turn = storedSensitivity(engine, keys::SENSIBILIDADE)) setTurnSpeed(input, *turn);
    if (auto aim = storedSensitivity(engine, keys::MIRA)) input.aimingTurnMultiplier = *aim;
}

void installInputSensitivityHook() { engine::character::characterHooks().inputWake = applyInputSensitivity; }

void Configurations::OpenConfig() {
    if (!Player) return;
    if (SensibilidadeSlider) SensibilidadeSlider->setValue(Player->horizontalTurnSpeed);
    if (MiraSensibilidadeSlider) MiraSensibilidadeSlider->setValue(Player->aimingTurnMultiplier);
}

void Configurations::Sensibilidade() {
    if (!Player || !SensibilidadeSlider || !usableSensitivity(SensibilidadeSlider->value())) return;
    setTurnSpeed(*Player, SensibilidadeSlider->value());
}

void Configurations::ZoomSensibilidade() {
    if (!Player || !MiraSensibilidadeSlider || !usableSensitivity(MiraSensibilidadeSlider->value())) return;
    Player->aimingTurnMultiplier = MiraSensibilidadeSlider->value();
}

// A slider at 0 (or a broken value) would freeze the camera: such a value is neither applied nor stored.
void Configurations::Save() {
    if (!SensibilidadeSlider || !MiraSensibilidadeSlider) return;
    float turn = SensibilidadeSlider->value();
    float aim = MiraSensibilidadeSlider->value();
    if (!usableSensitivity(turn) || !usableSensitivity(aim)) {
        engine().reportError("a sensitivity must be above 0; nothing was saved");
        return;
    }
    if (Player) {
        setTurnSpeed(*Player, turn);
        Player->aimingTurnMultiplier = aim;
    }
    engine().settings().setFloat(keys::SENSIBILIDADE, turn);
    engine().settings().setFloat(keys::MIRA, aim);
}

// A key never saved keeps the value the input has, as the wake hook does.
void Configurations::Cancel() {
    if (!Player) return;
    if (auto aim = storedSensitivity(engine(), keys::MIRA)) Player->aimingTurnMultiplier = *aim;
    if (auto turn = storedSensitivity(engine(), keys::SENSIBILIDADE)) setTurnSpeed(*Player, *turn);
}

void Configurations::describe(engine::Fields& fields) const {
    fields.add("Player", Player)
        .add("SensibilidadeSlider", SensibilidadeSlider)
        .add("MiraSensibilidadeSlider", MiraSensibilidadeSlider);
}

void InputConfig::describe(engine::Fields& fields) const { fields.add("Config", Config); }

} // namespace profile
