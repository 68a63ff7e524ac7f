// The UI widgets: text label, image, button, slider, toggle and input field. Setting a slider,
// toggle or field through its setter fires its change event exactly as a person's change does.
// Each draws itself at its laid-out rectangle (Widget): pictures are coloured shapes, bars fill from
// the left, texts fit their rectangles in the screen font, buttons show when they are pressed or
// disabled, and the field being typed into has a marked frame and a caret. Object names are never drawn.
#pragma once

#include "platform/ui/Widget.h"
#include "platform/core/Event.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace engine {

class Text : public Widget {
public:
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
    int stackOrder() const override { return 1; } // over its object's image

    std::string text;
    bool centred = true; // false: the text starts at its rectangle's left edge (an amount beside its icon)
    glm::vec4 color{0.95f, 0.96f, 0.97f, 1.0f}; // red, green, blue, alpha, each 0 to 1
    bool outlined = false; // a dark outline, for a figure read over the moving world
};

class Image : public Widget {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f}; // red, green, blue, alpha, each 0 to 1
    float fillAmount = 1.0f;                  // the part drawn, from its left edge, 0 to 1 (a bar)
    // A shape the screens make ("circle", "ring"), else the name of a picture the painter
    // keeps, tinted by the colour; empty: a rectangle.
    std::string sprite;
    bool drawnByOwner = false; // the component that owns it draws it elsewhere (the hurt flash, under the HUD)
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
};

class Button : public Widget {
public:
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
    bool isControl() const override { return true; }
    bool interactable = true;
    float iconShare = 0.0f; // of its height, what an icon over the label takes; the label fits below it
    Event<> onClick;
    void click() const {
        if (interactable) onClick.invoke();
    }
};

class Slider : public Widget {
public:
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
    bool isControl() const override { return true; }
    bool interactable = true; // a slider no finger moves (a bar that shows progress) clears it
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setRange(float minValue, float maxValue); // the value is clamped into the new range, silently
    void setValue(float value);                    // clamped; fires onValueChanged when the value changes
    void setValueWithoutNotify(float value);
    Event<float> onValueChanged;

private:
    float clamp(float value) const { return value < min_ ? min_ : (value > max_ ? max_ : value); }
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

class Toggle : public Widget {
public:
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
    bool isControl() const override { return true; }
    bool isOn() const { return isOn_; }
    void setIsOn(bool on); // fires onValueChanged when the state changes
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    Event<bool> onValueChanged;

private:
    bool isOn_ = false;
};

// A one-line text a person types into. Its length is counted in characters (UTF-8 code points),
// so a character limit never cuts one in half.
class InputField : public Widget {
public:
    void drawOnScreen(ScreenDrawList& list, const RectTransform& placed) const override;
    bool isControl() const override { return true; }
    bool interactable = true; // a cleared field takes no tap and no typing
    int characterLimit = 0;   // the most characters it holds; 0 for no limit
    const std::string& text() const { return text_; }
    // Cut to the character limit; fires onValueChanged when the text changes.
    void setText(std::string text);
    // What a person types at the end of the text, and the last character taken back (Backspace),
    // both through setText.
    void appendText(std::string_view typed);
    void eraseLastCharacter();
    // The person is done with the field (Enter, or a tap elsewhere): fires onEndEdit with the text.
    void endEdit() { onEndEdit.invoke(text_); }
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

private:
    std::string text_;
};

} // namespace engine
