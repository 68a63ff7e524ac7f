// A viewport that shows a part of its content, which may be larger than itself, and clips the rest
// to its rectangle. The content is a child widget (usually a fitting layout group); with none set,
// it is what a layout group on the scroll view's own object arranges (a grid of cards that scrolls
// in place, while the object's other children stay put). offset says how
// far the content is scrolled, in reference pixels from its start (x to the right, y down); the
// layout keeps it between 0 and how much larger the content is. A drag scrolls it along the axes it
// allows; when the finger lets go it glides on and slows down (inertia, a fraction of its speed
// lost each second by decelerationRate), unless inertia is cleared.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class RectTransform;

class ScrollView : public Behaviour {
public:
    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // the part of its speed the glide keeps after one second
    glm::vec2 offset{0.0f};

    // Moves the content by a finger's movement in screen pixels (the content follows the finger).
    void dragBy(glm::vec2 screenDelta);
    // The finger let go after moving at this speed, in screen pixels a second.
    void release(glm::vec2 screenVelocity);
    // Scrolls, along the axes it allows, just far enough that a widget of its content shows whole
    // in the viewport (its top and left edges first when it is the larger), as of the last layout;
    // the next layout shows it there. A glide stops.
    void bringIntoView(const RectTransform& shown);
    glm::vec2 maxOffset() const { return maxOffset_; } // reference pixels, as of the last layout
    glm::vec2 velocity() const { return velocity_; }    // reference pixels a second while gliding

    void describe(Fields& fields) const override;

protected:
    void update() override;

private:
    friend class UiLayout;
    void clampOffset();
    glm::vec2 maxOffset_{0.0f};
    glm::vec2 velocity_{0.0f};
    float scale_ = 1.0f; // screen pixels per reference pixel, as of the last layout
};

} // namespace engine
