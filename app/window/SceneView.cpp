#include "app/window/SceneView.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace app {

namespace {

bool hasWidgets(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (object.getComponent<engine::Text>() || object.getComponent<engine::Button>() ||
        object.getComponent<engine::Slider>() || object.getComponent<engine::Toggle>() ||
        object.getComponent<engine::InputField>() || object.getComponent<engine::Image>())
        return true;
    for (auto& child : object.children())
        if (hasWidgets(*child)) return true;
    return false;
}

// A button reads as the text of its first label child, else as its object's name.
std::string buttonLabel(const engine::GameObject& button) {
    if (auto* own = button.getComponent<engine::Text>(); own && !own->text.empty()) return own->text;
    for (auto& child : button.children())
        if (auto* label = child->getComponent<engine::Text>();
            label && child->activeInHierarchy() && !label->text.empty())
            return label->text;
    return button.name();
}

bool isButtonLabel(const engine::GameObject& object) {
    return object.parent() && object.parent()->getComponent<engine::Button>() && object.children().empty() &&
           !object.getComponent<engine::Button>();
}

void record(DrawnItems& drawn, const char* kind, const engine::GameObject& object, std::string text) {
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 max = ImGui::GetItemRectMax();
    drawn.add({kind, objectPath(object), std::move(text), min.x, min.y, max.x, max.y});
}

constexpr float margin = 8.0f;
constexpr float imageWidth = 200.0f;
constexpr float imageHeight = 14.0f;

} // namespace

void SceneView::draw(DrawnItems& drawn) {
    nextWindowTop_ = margin;
    for (auto* scene : {&engine_.activeScene(), &engine_.keptScene()})
        for (auto& root : scene->roots())
            if (hasWidgets(*root)) drawRoot(*root, drawn);
}

// The windows stand in a column on the left, each as large as its content up to the screen's height;
// the arena shows through on the right.
void SceneView::drawRoot(engine::GameObject& root, DrawnItems& drawn) {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(margin, nextWindowTop_), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(220.0f, 0.0f), ImVec2(display.x * 0.45f, std::max(80.0f, display.y - nextWindowTop_ - margin)));
    ImGui::SetNextWindowBgAlpha(0.85f);
    std::string title = root.name() + "###" + objectPath(root);
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::PushID(&root);
        drawWidgets(root, drawn);
        for (auto& child : root.children()) drawObject(*child, drawn);
        ImGui::PopID();
    }
    nextWindowTop_ += ImGui::GetWindowSize().y + margin;
    ImGui::End();
}

void SceneView::drawObject(engine::GameObject& object, DrawnItems& drawn) {
    if (!hasWidgets(object) || isButtonLabel(object)) return;
    ImGui::PushID(&object);
    drawWidgets(object, drawn);
    bool hasChildContent = false;
    for (auto& child : object.children())
        hasChildContent = hasChildContent || (hasWidgets(*child) && !isButtonLabel(*child));
    if (hasChildContent) {
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        if (ImGui::TreeNode(object.name().c_str())) {
            for (auto& child : object.children()) drawObject(*child, drawn);
            ImGui::TreePop();
        }
    }
    ImGui::PopID();
}

void SceneView::drawWidgets(engine::GameObject& object, DrawnItems& drawn) {
    if (auto* image = object.getComponent<engine::Image>()) {
        // An image is a swatch of its colour, stretched by its object's scale (a loading bar grows).
        glm::vec3 scale = object.transform().localScale;
        ImVec2 size(std::max(1.0f, imageWidth * scale.x), std::max(1.0f, imageHeight * scale.y));
        ImGui::ColorButton("##image", ImVec4(image->color.r, image->color.g, image->color.b, image->color.a),
                           ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_AlphaPreview, size);
        record(drawn, "image", object, "");
        ImGui::SameLine();
    }
    if (auto* button = object.getComponent<engine::Button>()) {
        std::string label = buttonLabel(object);
        ImGui::BeginDisabled(!button->interactable);
        if (ImGui::Button(label.c_str())) button->click();
        ImGui::EndDisabled();
        record(drawn, "button", object, label);
        return;
    }
    if (auto* slider = object.getComponent<engine::Slider>()) {
        float value = slider->value();
        if (ImGui::SliderFloat(object.name().c_str(), &value, slider->minValue(), slider->maxValue()))
            slider->setValue(value);
        record(drawn, "slider", object, std::to_string(slider->value()));
    }
    if (auto* toggle = object.getComponent<engine::Toggle>()) {
        bool on = toggle->isOn();
        if (ImGui::Checkbox(object.name().c_str(), &on)) toggle->setIsOn(on);
        record(drawn, "toggle", object, on ? "on" : "off");
    }
    if (auto* field = object.getComponent<engine::InputField>()) {
        std::string text = field->text();
        if (ImGui::InputText(object.name().c_str(), &text)) field->setText(text);
        record(drawn, "field", object, field->text());
    }
    if (auto* label = object.getComponent<engine::Text>()) {
        ImGui::TextDisabled("%s", object.name().c_str());
        ImGui::SameLine();
        ImGui::TextUnformatted(label->text.empty() ? " " : label->text.c_str());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", objectPath(object).c_str());
        record(drawn, "text", object, label->text);
    } else if (object.getComponent<engine::Image>()) {
        ImGui::TextDisabled("%s", object.name().c_str());
    }
}

} // namespace app
