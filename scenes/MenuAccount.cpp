// Authoring of the account panel and its UserController. The panel starts closed: while it is
// closed its "Username" field is not found by name, so the profile's "Username" label is.
#include "scenes/MenuAccount.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "scenes/Dialogs.h"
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

// Reference pixels from the middle of the screen: each row a caption on the left, the field on the
// right and its message under the field.
constexpr glm::vec2 frameSize{1100.0f, 800.0f};
constexpr glm::vec2 fieldSize{600.0f, 84.0f};
constexpr float fieldX = 170.0f;
constexpr float rowHeight = 150.0f;

// An input field whose child label "Text" shows what is typed; each change then hands that label
// to the controller's change operation. Its caption stands on its left.
engine::InputField& buildField(Engine& engine, GameObject& panel, const char* name, UserController& controller,
                               Change change, float y) {
    GameObject& caption = engine.createObject(std::string(name) + "Caption", &panel);
    caption.addComponent<engine::Text>(); // its text comes from content/strings.toml
    placeCentred(caption, {fieldX - fieldSize.x * 0.5f - 170.0f, y}, {300.0f, fieldSize.y});
    GameObject& object = engine.createObject(name, &panel);
    placeCentred(object, {fieldX, y}, fieldSize);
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

// Shown only while it holds a message: an empty text draws nothing.
engine::Text& addMessage(Engine& engine, GameObject& panel, const char* name, float y) {
    GameObject& object = engine.createObject(name, &panel);
    placeCentred(object, {fieldX, y + fieldSize.y * 0.5f + 28.0f}, {fieldSize.x, 48.0f});
    return object.addComponent<engine::Text>();
}

} // namespace

void buildAccountPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("AccountPanel", &canvas);
    panel.setActive(false);
    makeDialog(engine, panel, frameSize);
    auto& open = addButton(engine, canvas, "OpenAccount", "Account");
    open.onClick.add(open, [target = Ref<GameObject>(panel)] { target->setActive(true); });

    GameObject& title = engine.createObject("Title", &panel);
    title.addComponent<engine::Text>(); // its text comes from content/strings.toml
    placeCentred(title, {0.0f, -310.0f}, {900.0f, 100.0f});
    auto& controller = panel.addComponent<UserController>();
    float y = -170.0f;
    controller.Email = buildField(engine, panel, "Email", controller, &UserController::ChengeEmail, y);
    controller.EmailError = addMessage(engine, panel, "EmailError", y);
    y += rowHeight;
    controller.Password = buildField(engine, panel, "Password", controller, &UserController::ChengePassword, y);
    controller.PasswordError = addMessage(engine, panel, "PasswordError", y);
    y += rowHeight;
    controller.Username = buildField(engine, panel, "Username", controller, &UserController::ChengeUsername, y);
    controller.UsernameError = addMessage(engine, panel, "UsernameError", y);

    auto& edit = addButton(engine, panel, "Edit", "Update account");
    edit.onClick.add(controller, [target = Ref<UserController>(controller)] { target->OnClickEdit(); });
    controller.Edit = edit.gameObject();
    placeCentred(edit.gameObject(), {230.0f, 300.0f}, {400.0f, 110.0f});

    auto& close = addButton(engine, panel, "CloseAccount", "Back");
    close.onClick.add(close, [target = Ref<GameObject>(panel)] { target->setActive(false); });
    placeCentred(close.gameObject(), {-230.0f, 300.0f}, {400.0f, 110.0f});
}

} // namespace scenes
