#include "scenes/SettingsPanel.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/Configurations.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;

engine::Slider& addSlider(engine::Engine& engine, GameObject& parent, const char* name, float min, float max,
                          float value) {
    auto& slider = engine.createObject(name, &parent).addComponent<engine::Slider>();
    slider.setRange(min, max);
    slider.setValueWithoutNotify(value);
    return slider;
}

engine::Button& addButton(engine::Engine& engine, GameObject& parent, const char* name, const char* label) {
    auto& object = engine.createObject(name, &parent);
    engine.createObject("Text", &object).addComponent<engine::Text>().text = label;
    return object.addComponent<engine::Button>();
}

void bindShow(engine::Button& button, GameObject& panel, bool shown) {
    button.onClick.add(button, [panel = Ref<GameObject>(panel), shown] {
        if (panel) panel->setActive(shown);
    });
}

} // namespace

GameObject& buildSettingsPanel(engine::Engine& engine, GameObject& canvas) {
    GameObject& root = engine.createObject("Configuracoes", &canvas);
    auto& config = root.addComponent<profile::Configurations>();
    Ref<profile::Configurations> target(config);

    engine::Button& open = addButton(engine, root, "OpenConfig", "Settings");
    GameObject& panel = engine.createObject("ConfigPanel", &root);
    panel.setActive(false);
    engine.createObject("Title", &panel).addComponent<engine::Text>().text = "Camera sensitivity";
    config.SensibilidadeSlider = addSlider(engine, panel, "SensibilidadeSlider", 0.1f, 10.0f, 2.0f);
    config.MiraSensibilidadeSlider = addSlider(engine, panel, "MiraSensibilidadeSlider", 0.1f, 3.0f, 1.0f);
    config.SensibilidadeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->Sensibilidade();
    });
    config.MiraSensibilidadeSlider->onValueChanged.add(config, [target](float) {
        if (target) target->ZoomSensibilidade();
    });
    bindShow(open, panel, true);
    open.onClick.add(config, [target] { target->OpenConfig(); });

    engine::Button& save = addButton(engine, panel, "Save", "Save changes");
    save.onClick.add(config, [target] { target->Save(); });
    bindShow(save, panel, false);
    engine::Button& cancel = addButton(engine, panel, "Cancel", "Undo changes");
    cancel.onClick.add(config, [target] { target->Cancel(); });
    bindShow(cancel, panel, false);
    return root;
}

} // namespace scenes
