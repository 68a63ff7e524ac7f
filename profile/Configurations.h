// The settings panel "Configuracoes": two sliders set the camera sensitivity of the player's
// character (turn speed, and the turn-speed multiplier while aiming), saved under "SENSIBILIDADE"
// and "MIRA". The input sensitivity hook connects the character's input to it when the input wakes.
// Beside them two sliders set the music and effects volumes and a toggle the phone's vibration:
// heard (and felt) at once as they move, saved with the rest, taken back by Cancel.
#pragma once

#include "platform/character/ShooterInput.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "profile/SoundOptions.h"

namespace profile {

class Configurations : public engine::Behaviour {
public:
    engine::Ref<engine::character::ShooterInput> Player; // set by the input sensitivity hook
    engine::Ref<engine::Slider> SensibilidadeSlider;     // turn speed
    engine::Ref<engine::Slider> MiraSensibilidadeSlider; // turn-speed multiplier while aiming
    engine::Ref<engine::Slider> MusicVolumeSlider;       // 0 to 1
    engine::Ref<engine::Slider> EffectsVolumeSlider;     // 0 to 1
    engine::Ref<engine::Toggle> VibrationToggle;

    void OpenConfig();
    void Sensibilidade();
    void ZoomSensibilidade();
    void Save();
    void Cancel();
    // Bound to the volume sliders' and the vibration toggle's change events.
    void MusicVolume();
    void EffectsVolume();
    void Vibration();

    // Connects the panel to a character's input as it wakes, remembering its configured values:
    // Cancel takes them back for a key that was never saved.
    void connect(engine::character::ShooterInput& input);

    void describe(engine::Fields& fields) const override;

private:
    SoundOptions soundShown() const;
    void showSound(const SoundOptions& options);
    struct Sensitivity {
        float horizontalTurn = 0.0f, verticalTurn = 0.0f, aimingMultiplier = 0.0f;
    };
    Sensitivity configured_; // of configuredInput_, as it woke
    engine::Ref<engine::character::ShooterInput> configuredInput_;
};

// The field the hook adds beside the character's input: the panel found when the input woke.
class InputConfig : public engine::Component {
public:
    engine::Ref<Configurations> Config;
    void describe(engine::Fields& fields) const override;
};

// A sensitivity the camera can turn with: a finite number above 0.
bool usableSensitivity(float value);

// The input sensitivity hook: runs when the character's input wakes, after its own steps.
void applyInputSensitivity(engine::character::ShooterInput& input);
// Puts that hook into the character package's registry.
void installInputSensitivityHook();

} // namespace profile
