#include "app/window/WindowInput.h"

#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <string>

namespace app {

namespace {

const char* keyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_w: return "W";
    case SDLK_a: return "A";
    case SDLK_s: return "S";
    case SDLK_d: return "D";
    case SDLK_SPACE: return "Fire";
    case SDLK_q: return "Aim";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    default: return nullptr;
    }
}

constexpr float pixelsPerWheelNotch = 20.0f;
constexpr float lookDegreesPerPixel = 0.1f;

} // namespace

// The widgets take window pixels as they are: from the top-left corner, y down.
bool WindowInput::routeToWidgets(const SDL_Event& event) {
    if (!widgets_) return false;
    auto secondsSince = [this](std::uint32_t now) {
        const float seconds = float(now - widgetTime_) / 1000.0f;
        widgetTime_ = now;
        return seconds;
    };
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        !(SDL_GetModState() & KMOD_CTRL)) {
        widgetTime_ = event.button.timestamp;
        widgets_->press(pixels(event.button.x, event.button.y));
        widgetPress_ = widgets_->pressTaken();
        if (!widgetPress_) widgets_->cancel();
        return widgetPress_;
    }
    if (!widgetPress_) return false;
    if (event.type == SDL_MOUSEMOTION) {
        widgets_->move(pixels(event.motion.x, event.motion.y), secondsSince(event.motion.timestamp));
        return true;
    }
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        widgets_->release(pixels(event.button.x, event.button.y), secondsSince(event.button.timestamp));
        widgetPress_ = false;
        return true;
    }
    return false;
}

bool WindowInput::typing() const { return widgets_ && widgets_->editedField(); }

bool WindowInput::typeIntoField(const SDL_Event& event) {
    if (!widgets_ || !widgets_->editedField()) return false;
    if (event.type == SDL_TEXTINPUT) {
        widgets_->typeText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: widgets_->eraseBack(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: widgets_->submit(); break;
    default: break;
    }
    return true; // no key of the game's while typing
}

void WindowInput::handle(const SDL_Event& event, bool pointerFree) {
    if (typeIntoField(event)) return;
    if (pointerFree && routeToWidgets(event)) return;
    bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer_ = screenPoint(event.motion.x, event.motion.y);
        if (touchAt_ && pinching_) pinchSpread_ -= pixels(0, event.motion.yrel).y; // dragging up spreads the fingers
        else if (touchAt_) touchMoved_ += pixels(event.motion.xrel, -event.motion.yrel);
        if (looking_) look_ += glm::vec2(float(event.motion.xrel), -float(event.motion.yrel));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (!pointerFree) break;
        if (event.button.button == SDL_BUTTON_LEFT) {
            touchAt_ = screenPoint(event.button.x, event.button.y);
            pinching_ = ctrl;
            touchBegan_ = true;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            looking_ = true;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && touchAt_) touchEnded_ = true;
        if (event.button.button == SDL_BUTTON_RIGHT) looking_ = false;
        break;
    case SDL_MOUSEWHEEL:
        if (pointerFree && ctrl) pinchSpread_ += float(event.wheel.y) * pixelsPerWheelNotch;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const char* name = keyName(event.key.keysym.sym)) keys_.setKey(name, event.type == SDL_KEYDOWN);
        break;
    default: break;
    }
}

void WindowInput::feed(engine::Input& input) {
    std::vector<engine::Touch> touches;
    if (pinchSpread_ != 0.0f) {
        // Two fingers on a line through the pointer, each moving half the spread away from the other.
        float half = pinchDistance_ * 0.5f;
        float move = pinchSpread_ * 0.5f;
        touches.push_back({0, pointer_ - glm::vec2(half + move, 0.0f), {-move, 0.0f}, engine::TouchPhase::Moved});
        touches.push_back({1, pointer_ + glm::vec2(half + move, 0.0f), {move, 0.0f}, engine::TouchPhase::Moved});
        pinchDistance_ = std::max(40.0f, pinchDistance_ + pinchSpread_);
        pinchSpread_ = 0.0f;
    } else if (touchAt_ && !pinching_) {
        glm::vec2 now = *touchAt_ + touchMoved_;
        engine::TouchPhase phase = touchBegan_                      ? engine::TouchPhase::Began
                                   : touchEnded_                    ? engine::TouchPhase::Ended
                                   : touchMoved_ != glm::vec2(0.0f) ? engine::TouchPhase::Moved
                                                                    : engine::TouchPhase::Stationary;
        touches.push_back({0, now, touchMoved_, phase});
        touchAt_ = now;
    }
    input.setTouches(std::move(touches));
    // Keys held when a field took the keyboard are let go: they would go on moving the player.
    if (typing()) keys_ = engine::Input();
    for (const char* key : {"W", "A", "S", "D", "Fire", "Aim", "Shift"}) input.setKey(key, keys_.getKey(key));
    input.setAxis("Mouse X", look_.x * lookDegreesPerPixel);
    input.setAxis("Mouse Y", look_.y * lookDegreesPerPixel);
    look_ = glm::vec2(0.0f);
    touchMoved_ = glm::vec2(0.0f);
    touchBegan_ = false;
    if (touchEnded_) {
        touchAt_.reset();
        touchEnded_ = false;
        pinching_ = false;
    }
}

} // namespace app
