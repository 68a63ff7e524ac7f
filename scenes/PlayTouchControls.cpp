/*
 * Builds the on-screen controls of a play scene on one canvas: a look area over the right half, a
 * move stick at the bottom left and two hold buttons at the bottom right. The look area is created
 * before the others, because later siblings are drawn over it and get the touches that land on
 * them. Sizes and offsets are reference pixels, and y grows downwards, so controls anchored to the
 * bottom edge have negative y offsets.
 */
#include "scenes/PlayTouchControls.h"

#include "match/FloatingTextControler.h"
#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;

// Reference pixels of the 1920x1080 canvas: the controls sit where thumbs rest.
constexpr float stickSize = 300.0f;
constexpr float stickInset = 70.0f; // from the screen's left and bottom edges to the stick's
constexpr float fireSize = 220.0f;
constexpr float aimSize = 150.0f;

engine::Image& addPicture(GameObject& object, glm::vec4 colour, const char* sprite) {
    auto& image = object.addComponent<engine::Image>();
    image.color = colour;
    image.sprite = sprite;
    return image;
}

// Drawn first, so that every control lies over it: a finger landing anywhere else on the right
// half turns the view.
void buildLookArea(engine::Engine& engine, GameObject& canvas) {
    GameObject& area = engine.createObject("LookArea", &canvas);
    // The anchors run from half the width to the full width and the other values are all zero, so
    // the area keeps covering exactly the right half on any screen shape.
    engine::placeRect(area, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    area.addComponent<engine::TouchLook>();
}

void buildMoveStick(engine::Engine& engine, GameObject& canvas) {
    GameObject& stick = engine.createObject("MoveStick", &canvas);
    addPicture(stick, {1.0f, 1.0f, 1.0f, 0.18f}, "circle");
    engine::placeAt(stick, {0.0f, 1.0f}, {stickInset, -stickInset}, {stickSize, stickSize});
    GameObject& knob = engine.createObject("Knob", &stick);
    addPicture(knob, {1.0f, 1.0f, 1.0f, 0.55f}, "circle");
    engine::placeAt(knob, {0.5f, 0.5f}, {0.0f, 0.0f}, {stickSize * 0.42f, stickSize * 0.42f});
    auto& control = stick.addComponent<engine::TouchStick>();
    // Half the stick's size, 150 pixels, so the radius reaches the edge of the drawn circle; the
    // knob is 126 pixels wide.
    control.radius = stickSize * 0.5f;
    control.knob = knob;
}

GameObject& buildHoldButton(engine::Engine& engine, GameObject& canvas, const char* name, const char* key,
                            glm::vec4 colour, glm::vec2 offset, float size) {
    GameObject& object = engine.createObject(name, &canvas);
    addPicture(object, colour, "circle");
    object.addComponent<engine::Button>();
    object.addComponent<engine::TouchHold>().key = key;
    engine::placeAt(object, {1.0f, 1.0f}, offset, {size, size});
    return object;
}

} // namespace

GameObject& buildTouchControls(engine::Engine& engine) {
    GameObject& canvas = engine.createObject(match::FloatingTextControler::canvasName);
    engine::addCanvas(canvas);
    buildLookArea(engine, canvas);
    buildMoveStick(engine, canvas);
    buildHoldButton(engine, canvas, "FireButton", "Fire", {0.86f, 0.24f, 0.2f, 0.85f}, {-90.0f, -110.0f}, fireSize);
    // The fire button covers 90 to 310 pixels from the right edge; the aim button starts at 90 +
    // 220 + 50 = 360, which leaves a gap of 50. The offset is derived from fireSize, so the gap
    // survives a change of that size.
    buildHoldButton(engine, canvas, "AimButton", "Aim", {0.25f, 0.45f, 0.75f, 0.85f},
                    {-90.0f - fireSize - 50.0f, -80.0f}, aimSize);
    return canvas;
}

} // namespace scenes
