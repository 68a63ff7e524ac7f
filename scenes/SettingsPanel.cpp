/*
 * Builds the settings panel: a button that opens it, two camera sliders, two volume sliders, a
 * vibration toggle, and buttons to save or undo. A Configurations component on the root object
 * keeps references to the sliders and the toggle, and its methods are called when one of them
 * changes or a button is clicked. Showing and hiding the panel is bound separately, so opening,
 * saving and undoing each run two click bindings.
 */
#include "scenes/SettingsPanel.h"

#include "scenes/Dialogs.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "profile/Configurations.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;

// Reference pixels from the middle of the screen.
// The camera's controls stand in the left column and the sound's in the right.
constexpr glm::vec2 frameSize{1640.0f, 700.0f};
constexpr glm::vec2 sliderSize{740.0f, 130.0f};
constexpr glm::vec2 buttonSize{380.0f, 110.0f};
// Columns of 740 centred 400 from the middle span 30 to 770 on each side: 60 between them, and 50
// to the frame's edge at 820.
constexpr float leftColumn = -400.0f, rightColumn = 400.0f;

engine::Slider& addSlider(engine::Engine& engine, GameObject& parent, const char* name, float min, float max,
                          float value, glm::vec2 at) {
    GameObject& object = engine.createObject(name, &parent);
    auto& slider = object.addComponent<engine::Slider>();
    slider.setRange(min, max);
    // Set silently, so that building the panel does not count as a change made by the player.
    slider.setValueWithoutNotify(value);
    placeCentred(object, at, sliderSize);
    return slider;
}

GameObject& addTitle(engine::Engine& engine, GameObject& panel, const char* name, const char* text, float x) {
    GameObject& title = engine.createObject(name, &panel);
    title.addComponent<engine::Text>().text = text;
    placeCentred(title, {x, -260.0f}, {740.0f, 90.0f});
    return title;
}

// Any change of a sound control is heard at once.
void buildSoundControls(engine::Engine& engine, GameObject& panel, profile::Configurations& config) {
    Ref<profile::Configurations> target(config);
    addTitle(engine, panel, "SoundTitle", "Sound", rightColumn);
    // Default-constructed: the controls start at the defaults of SoundOptions, not at stored
    // values.
    const profile::SoundOptions firstRun;
    config.MusicVolumeSlider = addSlider(engine, panel, "MusicVolumeSlider", 0.0f, 1.0f, firstRun.music, {rightColumn, -130.0f});
    config.EffectsVolumeSlider =
        addSlider(engine, panel, "EffectsVolumeSlider", 0.0f, 1.0f, firstRun.effects, {rightColumn, 20.0f});
    GameObject& vibration = engine.createObject("VibrationToggle", &panel);
    config.VibrationToggle = vibration.addComponent<engine::Toggle>();
    config.VibrationToggle->setIsOnWithoutNotify(firstRun.vibration);
    // The tightest fit of the column: the toggle ends at 145 + 52 = 197, and the bottom buttons
    // begin at 260 - 55 = 205.
    placeCentred(vibration, {rightColumn, 145.0f}, {740.0f, 104.0f});
    // The new value is dropped here; config has the slider itself in MusicVolumeSlider.
    config.MusicVolumeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->MusicVolume();
    });
    config.EffectsVolumeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->EffectsVolume();
    });
    config.VibrationToggle->onValueChanged.add(config, [target](bool) {
        if (target) target->Vibration();
    });
}

engine::Button& addButton(engine::Engine& engine, GameObject& parent, const char* name, const char* label) {
    auto& object = engine.createObject(name, &parent);
    engine.createObject("Text", &object).addComponent<engine::Text>().text = label;
    return object.addComponent<engine::Button>();
}

// The panel dims the screen and takes every touch on it; its controls stand on a frame in the middle.
GameObject& buildPanel(engine::Engine& engine, GameObject& root) {
    GameObject& panel = engine.createObject("ConfigPanel", &root);
    panel.setActive(false);
    makeDialog(engine, panel, frameSize);
    return panel;
}

// Adds a binding beside those the button already has; `shown` is fixed when it is bound.
void bindShow(engine::Button& button, GameObject& panel, bool shown) {
    button.onClick.add(button, [panel = Ref<GameObject>(panel), shown] {
        if (panel) panel->setActive(shown);
    });
}

} // namespace

GameObject& buildSettingsPanel(engine::Engine& engine, GameObject& canvas) {
    // buildPlayScene finds this object and its children "ConfigPanel" and "OpenConfig" by name and
    // uses them unchecked, so a rename must be made there too.
    GameObject& root = engine.createObject("Configuracoes", &canvas);
    auto& config = root.addComponent<profile::Configurations>();
    Ref<profile::Configurations> target(config);

    engine::fillParent(root);
    engine::Button& open = addButton(engine, root, "OpenConfig", "Settings");
    // Spans 40 to 260 from the right edge; the match's "OnQuit" button starts at 300, which leaves
    // 40 between them.
    engine::placeAt(open.gameObject(), {1.0f, 0.0f}, {-40.0f, 30.0f}, {220.0f, 104.0f});
    GameObject& panel = buildPanel(engine, root);
    addTitle(engine, panel, "Title", "Camera sensitivity", leftColumn);
    config.SensibilidadeSlider =
        addSlider(engine, panel, "SensibilidadeSlider", 0.1f, 10.0f, 2.0f, {leftColumn, -130.0f});
    config.MiraSensibilidadeSlider =
        addSlider(engine, panel, "MiraSensibilidadeSlider", 0.1f, 3.0f, 1.0f, {leftColumn, 20.0f});
    buildSoundControls(engine, panel, config);
    config.SensibilidadeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->Sensibilidade();
    });
    // This slider's method is ZoomSensibilidade(), unlike its field's name.
    config.MiraSensibilidadeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->ZoomSensibilidade();
    });
    bindShow(open, panel, true);
    open.onClick.add(config, [target] { target->OpenConfig(); });

    engine::Button& save = addButton(engine, panel, "Save", "Save changes");
    placeCentred(save.gameObject(), {220.0f, 260.0f}, buttonSize);
    // Bound before the hiding, whereas the open button binds showing first and OpenConfig()
    // second.
    save.onClick.add(config, [target] { target->Save(); });
    bindShow(save, panel, false);
    engine::Button& cancel = addButton(engine, panel, "Cancel", "Undo changes");
    placeCentred(cancel.gameObject(), {-220.0f, 260.0f}, buttonSize);
    cancel.onClick.add(config, [target] { target->Cancel(); });
    bindShow(cancel, panel, false);
    return root;
}

} // namespace scenes
