#include "app/window/SceneView.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/WidgetLook.h"
#include "platform/ui/Widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace app {

namespace {

bool hasOwnWidgets(const engine::GameObject& object) {
    return object.getComponent<engine::Text>() || object.getComponent<engine::Button>() ||
           object.getComponent<engine::Slider>() || object.getComponent<engine::Toggle>() ||
           object.getComponent<engine::InputField>() || object.getComponent<engine::Image>();
}

bool hasWidgets(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (hasOwnWidgets(object)) return true;
    for (auto& child : object.children())
        if (hasWidgets(*child)) return true;
    return false;
}

// A button reads as its label (its own text, else its first shown child's), else as its object's name.
std::string buttonLabel(const engine::GameObject& button) {
    std::string label = engine::look::labelOf(button);
    return label.empty() ? button.name() : label;
}

// A child worth a window of its own: it holds widgets below it, not only on itself.
bool hasPanelContent(const engine::GameObject& object) {
    for (auto& child : object.children())
        if (hasWidgets(*child)) return true;
    return false;
}

bool isButtonLabel(const engine::GameObject& object) {
    return object.parent() && object.parent()->getComponent<engine::Button>() && object.children().empty() &&
           !object.getComponent<engine::Button>();
}

// Only what is in view is recorded: an item scrolled out of its window is not in the picture.
void record(DrawnItems& drawn, const char* kind, const engine::GameObject& object, std::string text,
            bool interactable = false, std::string label = "") {
    if (!ImGui::IsItemVisible()) return;
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 max = ImGui::GetItemRectMax();
    DrawnItem item(kind, objectPath(object), std::move(text), min.x, min.y, max.x, max.y);
    item.label = std::move(label);
    item.interactable = interactable;
    drawn.add(std::move(item));
}

constexpr float margin = 8.0f;
constexpr float barWidth = 200.0f;
constexpr float swatchSize = 14.0f;

} // namespace

void SceneView::draw(DrawnItems& drawn) {
    layout_ = {margin, margin, 0.0f};
    for (auto* scene : {&engine_.activeScene(), &engine_.keptScene()})
        for (auto& root : scene->roots())
            if (hasWidgets(*root)) drawRoot(*root, drawn);
}

// A root's own widgets and its plain children share one window; each child that is a panel of its
// own (it has widgets below it) gets a window of its own, so an opened list is seen at once.
void SceneView::drawRoot(engine::GameObject& root, DrawnItems& drawn) {
    std::vector<engine::GameObject*> panels;
    for (auto& child : root.children())
        if (hasWidgets(*child) && hasPanelContent(*child)) panels.push_back(child.get());
    beginWindow(root.name(), objectPath(root));
    drawWidgets(root, drawn);
    for (auto& child : root.children())
        if (std::find(panels.begin(), panels.end(), child.get()) == panels.end()) drawObject(*child, drawn);
    endWindow(objectPath(root));
    for (auto* panel : panels) {
        beginWindow(root.name() + "/" + panel->name(), objectPath(*panel));
        drawWidgets(*panel, drawn);
        for (auto& child : panel->children()) drawObject(*child, drawn);
        endWindow(objectPath(*panel));
    }
}

// The windows flow in columns from the left, each as large as its content up to the screen's height,
// placed from the sizes they had in the previous frame; the arena shows through behind them.
void SceneView::beginWindow(const std::string& title, const std::string& id) {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    auto known = sizes_.find(id);
    ImVec2 size = known == sizes_.end() ? ImVec2(240.0f, 120.0f) : known->second;
    if (layout_.y > margin && layout_.y + size.y > display.y - margin) {
        layout_.x += layout_.columnWidth + margin;
        layout_.y = margin;
        layout_.columnWidth = 0.0f;
    }
    ImGui::SetNextWindowPos(ImVec2(layout_.x, layout_.y), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(160.0f, 0.0f), ImVec2(620.0f, display.y - 2.0f * margin));
    ImGui::SetNextWindowBgAlpha(0.85f);
    std::string label = title + "###" + id;
    ImGui::Begin(label.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushID(id.c_str());
}

void SceneView::endWindow(const std::string& id) {
    ImGui::PopID();
    ImVec2 size = ImGui::GetWindowSize();
    sizes_[id] = size;
    layout_.y += size.y + margin;
    layout_.columnWidth = std::max(layout_.columnWidth, size.x);
    ImGui::End();
}

// Compact: a group of plain widgets stands on one line, a chain of single containers reads as one,
// and only a container of several groups opens a tree node of its own.
void SceneView::drawObject(engine::GameObject& object, DrawnItems& drawn, const std::string* label) {
    if (!hasWidgets(object) || isButtonLabel(object)) return;
    const std::string& name = label ? *label : object.name();
    ImGui::PushID(&object);
    bool ownWidgets = hasOwnWidgets(object);
    if (ownWidgets) drawWidgets(object, drawn);
    std::vector<engine::GameObject*> content;
    bool allLeaves = true;
    for (auto& child : object.children()) {
        if (!hasWidgets(*child) || isButtonLabel(*child)) continue;
        content.push_back(child.get());
        allLeaves = allLeaves && !hasPanelContent(*child);
    }
    if (!content.empty() && allLeaves && content.size() <= 6) {
        if (!ownWidgets) {
            ImGui::TextDisabled("%s:", name.c_str());
            ImGui::SameLine();
        }
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (i > 0) ImGui::SameLine();
            ImGui::PushID(content[i]);
            drawWidgets(*content[i], drawn);
            ImGui::PopID();
        }
    } else if (content.size() == 1 && !ownWidgets) {
        drawObject(*content.front(), drawn, &name); // the chain reads by its outermost name
    } else if (!content.empty()) {
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        if (ImGui::TreeNode(name.c_str())) {
            for (auto* child : content) drawObject(*child, drawn);
            ImGui::TreePop();
        }
    }
    ImGui::PopID();
}

void SceneView::drawWidgets(engine::GameObject& object, DrawnItems& drawn) {
    if (auto* image = object.getComponent<engine::Image>()) {
        // An image is a small swatch of its colour; one its object's scale stretches (a loading bar
        // growing) is drawn as a bar of that length.
        glm::vec3 scale = object.transform().localScale;
        bool stretched = scale.x != 1.0f || scale.y != 1.0f;
        ImVec2 size = stretched ? ImVec2(std::max(1.0f, barWidth * scale.x), std::max(1.0f, swatchSize * scale.y))
                                : ImVec2(swatchSize, swatchSize);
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
        record(drawn, "button", object, label, button->interactable, label);
        return;
    }
    if (auto* slider = object.getComponent<engine::Slider>()) {
        float value = slider->value();
        if (ImGui::SliderFloat(object.name().c_str(), &value, slider->minValue(), slider->maxValue()))
            slider->setValue(value);
        record(drawn, "slider", object, std::to_string(slider->value()), true);
    }
    if (auto* toggle = object.getComponent<engine::Toggle>()) {
        bool on = toggle->isOn();
        if (ImGui::Checkbox(object.name().c_str(), &on)) toggle->setIsOn(on);
        record(drawn, "toggle", object, on ? "on" : "off", true);
    }
    if (auto* field = object.getComponent<engine::InputField>()) {
        std::string text = field->text();
        if (ImGui::InputText(object.name().c_str(), &text)) field->setText(text);
        record(drawn, "field", object, field->text(), true);
    }
    if (auto* label = object.getComponent<engine::Text>()) {
        ImGui::TextDisabled("%s", object.name().c_str());
        ImGui::SameLine();
        ImGui::TextUnformatted(label->text.empty() ? " " : label->text.c_str());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", objectPath(object).c_str());
        record(drawn, "text", object, label->text);
    }
}

} // namespace app
