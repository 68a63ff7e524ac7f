#include "platform/ui/Widgets.h"

namespace engine {

void Slider::setRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue < minValue ? minValue : maxValue;
    value_ = clamp(value_);
}

void Slider::setValue(float value) {
    float clamped = clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) { value_ = clamp(value); }

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(isOn_);
}

void InputField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

} // namespace engine
