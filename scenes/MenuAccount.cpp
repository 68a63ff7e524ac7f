// Authoring of the account panel and its UserController. The panel starts closed: while it is
// closed its "Username" field is not found by name, so the profile's "Username" label is.
#include "scenes/MenuAccount.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/UserController.h"

#include <functional>
#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using profile::UserController;

engine::Button& addButton(Engine& engine, GameObject& parent, const std::string& name, std::string label) {
    GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>().text = std::move(label);
    return object.addComponent<engine::Button>();
}

using Change = void (UserController::*)(const engine::Text&);

// An input field whose child label "Text" shows what is typed; each change then hands that label
// to the controller's change operation.
engine::InputField& buildField(Engine& engine, GameObject& panel, const char* name, UserController& controller,
                               Change change) {
    GameObject& object = engine.createObject(name, &panel);
    auto& field = object.addComponent<engine::InputField>();
    auto& shown = engine.createObject("Text", &object).addComponent<engine::Text>();
    field.onValueChanged.add(shown,
                             [label = Ref<engine::Text>(shown)](const std::string& text) { label->text = text; });
    field.onValueChanged.add(controller, [target = Ref<UserController>(controller), label = Ref<engine::Text>(shown),
                                          change](const std::string&) {
        if (label) std::invoke(change, *target, *label);
    });
    return field;
}

engine::Text& addMessage(Engine& engine, GameObject& panel, const char* name) {
    return engine.createObject(name, &panel).addComponent<engine::Text>();
}

} // namespace

void buildAccountPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("AccountPanel", &canvas);
    panel.setActive(false);
    auto& open = addButton(engine, canvas, "OpenAccount", "Account");
    open.onClick.add(open, [target = Ref<GameObject>(panel)] { target->setActive(true); });

    auto& controller = panel.addComponent<UserController>();
    controller.Email = buildField(engine, panel, "Email", controller, &UserController::ChengeEmail);
    controller.EmailError = addMessage(engine, panel, "EmailError");
    controller.Password = buildField(engine, panel, "Password", controller, &UserController::ChengePassword);
    controller.PasswordError = addMessage(engine, panel, "PasswordError");
    controller.Username = buildField(engine, panel, "Username", controller, &UserController::ChengeUsername);
    controller.UsernameError = addMessage(engine, panel, "UsernameError");

    auto& edit = addButton(engine, panel, "Edit", "Update account");
    edit.onClick.add(controller, [target = Ref<UserController>(controller)] { target->OnClickEdit(); });
    controller.Edit = edit.gameObject();

    auto& close = addButton(engine, panel, "CloseAccount", "Close");
    close.onClick.add(close, [target = Ref<GameObject>(panel)] { target->setActive(false); });
}

} // namespace scenes
