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

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The text's first `limit` characters.
void cutToCharacters(std::string& text, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(text[i])) continue;
        if (count++ == limit) {
            text.resize(i);
            return;
        }
    }
}

} // namespace

void InputField::setText(std::string text) {
    if (characterLimit > 0) cutToCharacters(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

void InputField::appendText(std::string_view typed) { setText(text_ + std::string(typed)); }

void InputField::eraseLastCharacter() {
    std::size_t end = text_.size();
    while (end > 0 && continuesCharacter(text_[end - 1])) --end;
    if (end > 0) --end;
    setText(text_.substr(0, end));
}

} // namespace engine
