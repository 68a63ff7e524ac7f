/*
 * Carries the camera sensitivity and the sound options between the stored settings, the panel's
 * controls and the character's input. When an input wakes, the hook links it to the panel, records
 * its configured speeds and then lays the stored ones over them. While the panel is open, the
 * handlers change the live input and sound without storing anything. Save writes the controls'
 * values to the settings, and Cancel goes back to the stored values or, for sensitivities without
 * a usable one, to those recorded at wake.
 */
#include "profile/Configurations.h"

#include "profile/ProfileKeys.h"
#include "profile/SoundOptions.h"
#include "platform/character/CharacterHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <optional>

namespace profile {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 2.5 gives "2.5"; the longest float
// text fits easily in 32 characters.
std::string shortNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// The stored value of a sensitivity key, or nothing when it is absent or could not turn a camera;
// a refused value is reported with the one kept in its place.
std::optional<float> storedSensitivity(engine::Engine& engine, const char* key, const std::string& kept) {
    auto& settings = engine.settings();
    // An absent key is the normal state before the first save, so it is not reported.
    if (!settings.hasKey(key)) return std::nullopt;
    float value = settings.getFloat(key);
    if (!usableSensitivity(value)) {
        engine.reportError(std::string("the stored \"") + key + "\" " + shortNumber(value) +
                           " is no usable sensitivity; " + kept + " is kept");
        return std::nullopt;
    }
    return value;
}

// Names one number when both axes agree, otherwise both: 3 and 2 give "the turn speed 3 (vertical
// 2)".
std::string describeTurnSpeed(float horizontal, float vertical) {
    if (horizontal == vertical) return "the turn speed " + shortNumber(horizontal);
    return "the turn speed " + shortNumber(horizontal) + " (vertical " + shortNumber(vertical) + ")";
}

std::string describeAimingMultiplier(float multiplier) { return "the aiming multiplier " + shortNumber(multiplier); }

void setTurnSpeed(engine::character::ShooterInput& input, float value) {
    input.horizontalTurnSpeed = value;
    input.verticalTurnSpeed = value;
}

} // namespace

// NaN already fails the comparison, but infinity would pass it, hence the finite test.
bool usableSensitivity(float value) { return std::isfinite(value) && value > 0.0f; }

void applyInputSensitivity(engine::character::ShooterInput& input) {
    engine::Engine& engine = input.engine();
    auto* panel = engine.find("Configuracoes");
    Configurations* config = panel ? panel->getComponent<Configurations>() : nullptr;
    auto* link = input.gameObject().getComponent<InputConfig>();
    // An InputConfig already on the object is reused, so a second wake adds no duplicate.
    if (!link) link = &input.gameObject().addComponent<InputConfig>();
    link->Config = config;
    // Must come before the stored values are applied: connect records the input's present speeds
    // as the configured ones, and afterwards it would record the stored ones instead.
    if (config) config->connect(input);
    if (auto turn = storedSensitivity(engine, keys::SENSIBILIDADE,
                                      describeTurnSpeed(input.horizontalTurnSpeed, input.verticalTurnSpeed)))
        setTurnSpeed(input, *turn);
    if (auto aim = storedSensitivity(engine, keys::MIRA, describeAimingMultiplier(input.aimingTurnMultiplier)))
        input.aimingTurnMultiplier = *aim;
}

// Has to run before an input wakes; one that woke earlier gets neither the link nor its stored
// sensitivity.
void installInputSensitivityHook() { engine::character::characterHooks().inputWake = applyInputSensitivity; }

void Configurations::connect(engine::character::ShooterInput& input) {
    Player = input;
    // Kept apart from the public Player so that Cancel can tell whether the recorded speeds belong
    // to the input Player now refers to.
    configuredInput_ = input;
    configured_ = {input.horizontalTurnSpeed, input.verticalTurnSpeed, input.aimingTurnMultiplier};
}

// What the panel's sound controls show, as the player hears it now.
SoundOptions Configurations::soundShown() const {
    // Starts from the stored options, so a control that is not set keeps its stored value and Save
    // writes it back unchanged.
    SoundOptions shown = storedSoundOptions(engine());
    if (MusicVolumeSlider) shown.music = MusicVolumeSlider->value();
    if (EffectsVolumeSlider) shown.effects = EffectsVolumeSlider->value();
    if (VibrationToggle) shown.vibration = VibrationToggle->isOn();
    return shown;
}

// Sets the controls without notifying: a change event after the first would apply a mix of new and
// old values, because soundShown reads all three.
void Configurations::showSound(const SoundOptions& options) {
    if (MusicVolumeSlider) MusicVolumeSlider->setValueWithoutNotify(options.music);
    if (EffectsVolumeSlider) EffectsVolumeSlider->setValueWithoutNotify(options.effects);
    if (VibrationToggle) VibrationToggle->setIsOnWithoutNotify(options.vibration);
}

void Configurations::MusicVolume() { applySoundOptions(engine(), soundShown()); }
void Configurations::EffectsVolume() { applySoundOptions(engine(), soundShown()); }
void Configurations::Vibration() { applySoundOptions(engine(), soundShown()); }

void Configurations::OpenConfig() {
    showSound(storedSoundOptions(engine()));
    // The sound controls are filled in before this test, so they work without a character.
    if (!Player) return;
    // setValue clamps to the slider's range: with the default 0 to 1, a speed of 1.5 shows as 1.
    if (SensibilidadeSlider) SensibilidadeSlider->setValue(Player->horizontalTurnSpeed);
    if (MiraSensibilidadeSlider) MiraSensibilidadeSlider->setValue(Player->aimingTurnMultiplier);
}

void Configurations::Sensibilidade() {
    if (!Player || !SensibilidadeSlider || !usableSensitivity(SensibilidadeSlider->value())) return;
    // Both axes take the slider's one value, so a vertical speed configured differently gives way
    // to it.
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
    // Both values are tested before anything is written, so one unusable slider leaves the sound
    // options and both keys as they were.
    if (!usableSensitivity(turn) || !usableSensitivity(aim)) {
        engine().reportError("a sensitivity must be above 0; nothing was saved");
        return;
    }
    SoundOptions sound = soundShown();
    applySoundOptions(engine(), sound);
    storeSoundOptions(engine(), sound);
    // Without a character the values are still stored below, and applyInputSensitivity gives them
    // to the next input that wakes.
    if (Player) {
        setTurnSpeed(*Player, turn);
        Player->aimingTurnMultiplier = aim;
    }
    engine().settings().setFloat(keys::SENSIBILIDADE, turn);
    engine().settings().setFloat(keys::MIRA, aim);
}

// A key never saved (or holding a value that cannot turn the camera) takes back the value the input
// was configured with when it woke, so that Cancel always undoes what the sliders did.
void Configurations::Cancel() {
    applySoundOptions(engine(), storedSoundOptions(engine()));
    if (!Player) return;
    // An input that was not connected as it woke keeps what it has.
    const Sensitivity woke = Player == configuredInput_ ? configured_
                                                         : Sensitivity{Player->horizontalTurnSpeed,
                                                                       Player->verticalTurnSpeed,
                                                                       Player->aimingTurnMultiplier};
    auto aim = storedSensitivity(engine(), keys::MIRA, describeAimingMultiplier(woke.aimingMultiplier));
    Player->aimingTurnMultiplier = aim.value_or(woke.aimingMultiplier);
    // With 3 horizontal and 2 vertical at wake and no stored key, a slider moved to 5 sets both to
    // 5 and Cancel brings back 3 and 2; a stored 4 would set both to 4.
    auto turn = storedSensitivity(engine(), keys::SENSIBILIDADE, describeTurnSpeed(woke.horizontalTurn, woke.verticalTurn));
    if (turn) setTurnSpeed(*Player, *turn);
    else {
        Player->horizontalTurnSpeed = woke.horizontalTurn;
        Player->verticalTurnSpeed = woke.verticalTurn;
    }
}

void Configurations::describe(engine::Fields& fields) const {
    fields.add("Player", Player)
        .add("SensibilidadeSlider", SensibilidadeSlider)
        .add("MiraSensibilidadeSlider", MiraSensibilidadeSlider)
        .add("MusicVolumeSlider", MusicVolumeSlider)
        .add("EffectsVolumeSlider", EffectsVolumeSlider)
        .add("VibrationToggle", VibrationToggle);
}

void InputConfig::describe(engine::Fields& fields) const { fields.add("Config", Config); }

} // namespace profile
