/*
 * Sorts SDL events into touches, held keys, wheel steps and look movement, which pile up between
 * frames until the feed step hands them to the engine and clears the per-frame part. Window events
 * are handled first, then an edited text field gets its turn, then fingers, then the widgets, and
 * what is left drives the game. Widgets work in top-down pixels and the game's touches in
 * bottom-up ones, so positions are flipped on the way.
 */
#include "app/window/WindowInput.h"

#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace app {

namespace {

// Null means the key is not the game's, and the caller then leaves the held keys alone.
const char* keyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_w: return "W";
    case SDLK_a: return "A";
    case SDLK_s: return "S";
    case SDLK_d: return "D";
    case SDLK_SPACE: return "Fire";
    case SDLK_q: return "Aim";
    case SDLK_1: return "1";
    case SDLK_2: return "2";
    case SDLK_3: return "3";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape"; // a phone's back
    case SDLK_h: return "Help";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    default: return nullptr;
    }
}

constexpr float pixelsPerWheelNotch = 20.0f;
constexpr int mouseFinger = 0;
// Negative ids cannot meet the mouse's 0 or the touch screen's, which count up from 1.
constexpr int pinchFingers[2] = {-1, -2}; // the two fingers a Ctrl pinch of the mouse makes up
constexpr float lookDegreesPerPixel = 0.1f;

bool fromTouchScreen(const SDL_Event& event) {
    // Motion and button events keep the device id in different members of the event union, so the
    // type picks which one to read.
    return (event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID;
}

} // namespace

// The widgets take window pixels as they are: from the top-left corner, y down.
bool WindowInput::routeToWidgets(const SDL_Event& event) {
    if (!widgets_) return false;
    // Each call also moves the stored time on, so the next one measures from this event: stamps
    // 1000 and 1016 give 0.016 s. The unsigned subtraction stays right when SDL's millisecond
    // counter wraps.
    auto secondsSince = [this](std::uint32_t now) {
        const float seconds = float(now - widgetTime_) / 1000.0f;
        widgetTime_ = now;
        return seconds;
    };
    // A press with Ctrl held is left out, because it starts a pinch.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        !(SDL_GetModState() & KMOD_CTRL)) {
        widgetTime_ = event.button.timestamp;
        widgets_->press(pixels(event.button.x, event.button.y));
        widgetPress_ = widgets_->pressTaken();
        // A press no widget took is cancelled, and the false answer lets it go on to become the
        // game's touch.
        if (!widgetPress_) widgets_->cancel();
        return widgetPress_;
    }
    // Motion and release belong to the widgets only after a press they took, wherever the pointer
    // has moved since.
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
    // Key releases pass through even while typing, so a key held before the edit began can still
    // be let go.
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
    if (event.type == SDL_WINDOWEVENT) return followFocus(event);
    if (typeIntoField(event)) return;
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP)
        return handleFinger(event);
    if (pointerFree && routeToWidgets(event)) return;
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The mouse the system makes of a touch screen's first finger is for the widgets alone: the
        // finger's own events make its touch.
        if (!fromTouchScreen(event)) handleMouse(event, pointerFree);
        break;
    case SDL_MOUSEWHEEL:
        if (!pointerFree) break;
        // Three notches up with Ctrl held add 60 pixels of spread.
        if (SDL_GetModState() & KMOD_CTRL) pinchSpread_ += float(event.wheel.y) * pixelsPerWheelNotch;
        else weaponSteps_ -= event.wheel.y; // turned down: the next weapon
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const char* name = keyName(event.key.keysym.sym)) keys_.setKey(name, event.type == SDL_KEYDOWN);
        break;
    default: break;
    }
}

void WindowInput::followFocus(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        windowFocused_ = false;
        focusLost_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: windowFocused_ = true; break;
    default: break;
    }
}

void WindowInput::handleMouse(const SDL_Event& event, bool pointerFree) {
    if (event.type == SDL_MOUSEMOTION) {
        // Kept up to date with no button down too, since a Ctrl wheel pinch is centred on it.
        pointer_ = screenPoint(event.motion.x, event.motion.y);
        if (mouseDown_ && pinching_) pinchSpread_ -= pixels(0, event.motion.yrel).y; // dragging up spreads the fingers
        else if (mouseDown_) fingers_.fingerMove(mouseFinger, pointer_);
        // SDL counts downward motion as positive; the sign is turned so that moving up looks up.
        if (looking_) look_ += glm::vec2(float(event.motion.xrel), -float(event.motion.yrel));
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_RIGHT) {
        // A press over a window control does not start looking, while a release ends it anywhere.
        looking_ = down && pointerFree;
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    glm::vec2 at = screenPoint(event.button.x, event.button.y);
    if (down && pointerFree) {
        mouseDown_ = true;
        // Ctrl is read once, at the press, so letting go of it during the drag does not turn a
        // pinch into a finger.
        pinching_ = (SDL_GetModState() & KMOD_CTRL) != 0;
        if (!pinching_) fingers_.fingerDown(mouseFinger, at);
    } else if (!down && mouseDown_) {
        if (!pinching_) fingers_.fingerUp(mouseFinger, at);
        mouseDown_ = false;
        pinching_ = false;
    }
}

// A finger that lands on a widget is the widgets' (through the mouse the system makes of it).
void WindowInput::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL gives finger positions as fractions of the window from the top: y 0.25 on a screen 800
    // high becomes 600 from the bottom.
    glm::vec2 at{finger.x * screenSize_.x, (1.0f - finger.y) * screenSize_.y};
    if (event.type == SDL_FINGERDOWN) {
        // The height is flipped back for the widgets. The finger gets no id here, so its later
        // motion and release find no entry below and are dropped.
        if (widgets_ && widgets_->takesPressAt({at.x, screenSize_.y - at.y})) return;
        fingerIds_[finger.fingerId] = nextFinger_;
        fingers_.fingerDown(nextFinger_++, at);
        return;
    }
    auto it = fingerIds_.find(finger.fingerId);
    if (it == fingerIds_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        fingers_.fingerMove(it->second, at);
        return;
    }
    fingers_.fingerUp(it->second, at);
    fingerIds_.erase(it);
}

// Two fingers on a line through the pointer, each moving half the spread away from the other.
void WindowInput::feedPinch(std::vector<engine::Touch>& touches) {
    // With the fingers 200 apart and a spread of 20, half is 100 and move is 10: they land 110
    // either side of the pointer, each having moved 10. The pair replaces whatever touches the
    // frame had.
    if (pinchSpread_ == 0.0f) return;
    float half = pinchDistance_ * 0.5f;
    float move = pinchSpread_ * 0.5f;
    touches = {{pinchFingers[0], pointer_ - glm::vec2(half + move, 0.0f), {-move, 0.0f}, engine::TouchPhase::Moved},
               {pinchFingers[1], pointer_ + glm::vec2(half + move, 0.0f), {move, 0.0f}, engine::TouchPhase::Moved}};
    // The next pinch goes on from the new distance, 220 in that example; the floor of 40 keeps the
    // fingers from meeting or crossing.
    pinchDistance_ = std::max(40.0f, pinchDistance_ + pinchSpread_);
    pinchSpread_ = 0.0f;
}

void WindowInput::feed(engine::Input& input) {
    std::vector<engine::Touch> touches = fingers_.touches();
    feedPinch(touches);
    input.setTouches(std::move(touches));
    // Done only after the touches were copied out above, so that the next frame starts from its
    // own changes.
    fingers_.endFrame();
    // Keys held when a field took the keyboard are let go: they would go on moving the player.
    if (typing()) keys_ = engine::Input();
    // "Aim" is missing from this list because the right mouse button can hold it as well.
    for (const char* key : {"W", "A", "S", "D", "Fire", "Shift", "1", "2", "3", "Escape", "Help"}) input.setKey(key, keys_.getKey(key));
    input.setKey("Aim", keys_.getKey("Aim") || looking_); // the right button aims as it looks
    if (weaponSteps_ != 0) {
        engine::MoveCommand step;
        step.weaponStep = weaponSteps_;
        input.writeCommand(step);
        weaponSteps_ = 0;
    }
    // A loss since the last frame reports one unfocused frame even if the focus is already back.
    input.setFocused(windowFocused_ && pageFocused_ && !focusLost_);
    input.setUpright(upright_);
    focusLost_ = false;
    // 30 pixels of movement give 3 degrees; clearing the sum below makes the axes fall to zero
    // once the mouse rests.
    input.setAxis("Mouse X", look_.x * lookDegreesPerPixel);
    input.setAxis("Mouse Y", look_.y * lookDegreesPerPixel);
    look_ = glm::vec2(0.0f);
}

} // namespace app
