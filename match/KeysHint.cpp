/*
 * Shows the keys panel on a timer at the first start that qualifies, then leaves it to the help
 * key. start() sets the deadline hideAt_ and update() enforces it; both switch the panel through
 * show(), which keeps shown in step.
 */
#include "match/KeysHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

void KeysHint::start() {
    show(false);
    auto& session = engine().service<KeysHintShown>();
    const engine::Device& device = engine().device();
    if (session.once || device.platform != engine::PlatformKind::Desktop || !device.keyboard) return;
    // Set only when the keys really show, so a start that doesn't qualify leaves the first showing
    // unused.
    session.once = true;
    show(true);
    hideAt_ = engine().time().unscaledTime + double(Seconds);
}

void KeysHint::update() {
    bool held = engine().input().getKey(helpKey);
    if (held && !keyHeld_) {
        show(!shown);
        // A key press cancels the deadline, so a panel reopened by hand stays open.
        hideAt_ = -1.0;
    }
    keyHeld_ = held;
    if (shown && hideAt_ >= 0.0 && engine().time().unscaledTime >= hideAt_) {
        show(false);
        hideAt_ = -1.0;
    }
}

void KeysHint::show(bool on) {
    shown = on;
    if (Panel && Panel->activeSelf() != on) Panel->setActive(on);
}

void KeysHint::describe(engine::Fields& fields) const {
    fields.add("Panel", Panel).add("Seconds", Seconds).add("shown", shown);
}

} // namespace match
