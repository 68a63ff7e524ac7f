// The window's touch screen and mouse as the engine's fingers: each finger of the screen is a touch
// of its own, the mouse is finger 0, and a finger that lands on a widget is the widgets'.
#include "app/window/WindowInput.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/Widgets.h"
#include "support/TestScenes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

// Every member of the SDL_Event union starts with the type, so setting it through tfinger also
// sets event.type.
SDL_Event finger(SDL_EventType type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x; // parts of the window's width and height, from the top-left
    event.tfinger.y = y;
    return event;
}

// Takes x and y in window pixels from the top-left, unlike a finger's fractions. The default for
// `which` is an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches.
SDL_Event mouseButton(SDL_EventType type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// A 1920x1080 screen (canvas scale 1): a menu button over the top-left quarter, a fire button (a
// thumb control drawn as a button) over the top-right quarter.
struct WindowFingers : ::testing::Test {
    // Menu covers x 0 to 960 and Fire x 960 to 1920, both from the top edge down to 540. The lower
    // half holds no widget, so a test that wants a plain touch presses there.
    engine::Engine game{testing_support::scenesOf({[](engine::Engine& engine) {
                            auto& canvas = engine.createObject("Canvas");
                            engine::addCanvas(canvas);
                            auto& menu = engine.createObject("Menu", &canvas);
                            engine::placeAt(menu, {0.0f, 0.0f}, {0.0f, 0.0f}, {960.0f, 540.0f});
                            menu.addComponent<engine::Button>();
                            auto& fire = engine.createObject("Fire", &canvas);
                            engine::placeAt(fire, {0.0f, 0.0f}, {960.0f, 0.0f}, {960.0f, 540.0f});
                            fire.addComponent<engine::Button>();
                            // The one difference from Menu besides the place: with it a finger on
                            // the button still reaches the game as a touch.
                            fire.addComponent<engine::TouchHold>();
                        }})};
    // Keeps a pointer to the event system of `game`, so it must stay declared after `game`:
    // members are built in this order and destroyed in reverse.
    app::WindowInput window{{1920.0f, 1080.0f}, &engine::eventSystem(game)};
    engine::Input fed;

    WindowFingers() { game.step(); }
    // Looks a touch up by place, so no test depends on the order of the list. The exact comparison
    // holds because the fractions used are exact in binary: 0.3125 * 1920 is exactly 600. Null
    // means no touch is there.
    const engine::Touch* touchAt(glm::vec2 position) {
        for (const engine::Touch& touch : fed.touches())
            if (touch.position == position) return &touch;
        return nullptr;
    }
};

TEST_F(WindowFingers, EachFingerIsItsOwnTouchFromDownThroughMovesToUp) {
    window.handle(finger(SDL_FINGERDOWN, 501, 0.25f, 0.75f), true);
    window.handle(finger(SDL_FINGERDOWN, 502, 0.75f, 0.875f), true);
    window.feed(fed);
    ASSERT_EQ(fed.touchCount(), 2u);
    // The y axis turns over on the way: 0.25 * 1920 = 480 across, (1 - 0.75) * 1080 = 270 up.
    const engine::Touch* first = touchAt({480.0f, 270.0f}); // from the bottom-left
    const engine::Touch* second = touchAt({1440.0f, 135.0f});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->fingerId, second->fingerId);
    EXPECT_EQ(first->phase, TouchPhase::Began);
    // SDL's own 501 and 502 are not expected back; an id only has to differ between fingers and
    // stay the same until the finger lifts.
    int firstId = first->fingerId, secondId = second->fingerId;

    // Both events fall between two feeds, so one frame shows them together. The first finger goes
    // from (480, 270) to (600, 337.5), which gives the delta (120, 67.5).
    window.handle(finger(SDL_FINGERMOTION, 501, 0.3125f, 0.6875f), true);
    window.handle(finger(SDL_FINGERUP, 502, 0.75f, 0.875f), true);
    window.feed(fed);
    ASSERT_EQ(fed.touchCount(), 2u);
    first = touchAt({600.0f, 337.5f});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fingerId, firstId);
    EXPECT_EQ(first->phase, TouchPhase::Moved);
    EXPECT_EQ(first->deltaPosition, glm::vec2(120.0f, 67.5f));
    // A lifted finger is still reported for one feed, at its last place, so the game can see the
    // touch end.
    EXPECT_EQ(touchAt({1440.0f, 135.0f})->phase, TouchPhase::Ended);
    EXPECT_EQ(touchAt({1440.0f, 135.0f})->fingerId, secondId);

    window.feed(fed);
    ASSERT_EQ(fed.touchCount(), 1u) << "the lifted finger is gone";
    EXPECT_EQ(fed.touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(WindowFingers, AFingerOnAMenuButtonIsTheWidgetsButOneOnTheFireButtonIsATouch) {
    // This lands at (480, 270) counted from the top, inside Menu; the next one lands at (1440,
    // 270), inside Fire, and reads as 1080 - 270 = 810 from the bottom.
    window.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), true); // the menu button
    window.handle(finger(SDL_FINGERDOWN, 8, 0.75f, 0.25f), true); // the fire button
    window.feed(fed);
    ASSERT_EQ(fed.touchCount(), 1u);
    EXPECT_EQ(fed.touches()[0].position, glm::vec2(1440.0f, 810.0f));
}

TEST_F(WindowFingers, TheMouseIsFingerZeroButTheMouseMadeOfATouchIsNoTouch) {
    window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1200, 900, SDL_TOUCH_MOUSEID), true);
    window.feed(fed);
    EXPECT_EQ(fed.touchCount(), 0u) << "the finger's own events make its touch";
    // Pairs the press above, so the real mouse starts from a released button.
    window.handle(mouseButton(SDL_MOUSEBUTTONUP, 1200, 900, SDL_TOUCH_MOUSEID), true);

    window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1200, 900), true);
    window.feed(fed);
    ASSERT_EQ(fed.touchCount(), 1u);
    EXPECT_EQ(fed.touches()[0].fingerId, 0);
    EXPECT_EQ(fed.touches()[0].position, glm::vec2(1200.0f, 180.0f));
    window.handle(mouseButton(SDL_MOUSEBUTTONUP, 1200, 900), true);
    window.feed(fed);
    EXPECT_EQ(fed.touches()[0].phase, TouchPhase::Ended);
}

// Fills in the keycode only; the scancode stays zero, so these events suit code that reads
// keysym.sym.
SDL_Event keyEvent(SDL_EventType type, SDL_Keycode key) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event wheel(int notches) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    return event;
}

TEST_F(WindowFingers, NumberKeysPickAWeaponTheWheelStepsThroughThemAndTheRightButtonAims) {
    window.handle(keyEvent(SDL_KEYDOWN, SDLK_2), true);
    window.feed(fed);
    EXPECT_EQ(fed.command().weapon, 2);
    window.handle(keyEvent(SDL_KEYUP, SDLK_2), true);
    // SDL counts notches towards the user as negative, so -2 must come out as a step of +2. The
    // key was released first, which is why the weapon reads 0 here.
    window.handle(wheel(-2), true); // two notches down: two weapons on
    window.feed(fed);
    EXPECT_EQ(fed.command().weapon, 0);
    EXPECT_EQ(fed.command().weaponStep, 2);
    fed.endFrame();
    window.feed(fed);
    EXPECT_EQ(fed.command().weaponStep, 0) << "a notch steps once";

    SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, 1200, 900);
    right.button.button = SDL_BUTTON_RIGHT;
    window.handle(right, true);
    window.feed(fed);
    EXPECT_TRUE(fed.command().aim) << "the right button aims while it looks";
}

SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST_F(WindowFingers, AFocusLostAndFoundBetweenTwoFramesIsSeenByOneFrameAndThePageMayHoldItAway) {
    // By the time of the feed the window has its focus back, so the loss must be remembered until
    // one frame has seen it.
    window.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true);
    window.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true);
    window.feed(fed);
    EXPECT_FALSE(fed.focused()) << "the frame after a lost focus sees it";
    window.feed(fed);
    EXPECT_TRUE(fed.focused());
    window.attend(true, true);
    window.feed(fed);
    EXPECT_TRUE(fed.upright());
    // No SDL focus event comes here: what attend is told is enough to take the focus away.
    window.attend(false, false);
    window.feed(fed);
    EXPECT_FALSE(fed.focused()) << "a hidden or blurred page";
    EXPECT_FALSE(fed.upright());
}

} // namespace
