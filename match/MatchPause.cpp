/*
 * Holds the game's time at zero while there is a reason to pause, and moves between the menu, the
 * settings and the give-up question. The public steps change menuOpen, inSettings_ and the panels;
 * update() then gathers the reasons (menu, question, attention) and hold() turns them into a time
 * scale.
 */
#include "match/MatchPause.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

void MatchPause::show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get(); target && target->activeSelf() != shown) target->setActive(shown);
}

// Without a DeadPanel the match counts as playing.
bool MatchPause::playing() const { return !(DeadPanel && DeadPanel->activeInHierarchy()); }

void MatchPause::Pause() {
    if (!playing()) return;
    menuOpen = true;
    show(PauseMenu, true);
    hold(true);
}

void MatchPause::Resume() {
    menuOpen = false;
    inSettings_ = false;
    show(PauseMenu, false);
    // Time isn't released directly, since another reason, such as lost focus, may still hold it.
    update();
}

void MatchPause::OpenSettings() {
    if (!menuOpen) return;
    inSettings_ = true;
    show(PauseMenu, false);
    if (OpenConfig) OpenConfig->click();
    else show(ConfigPanel, true);
}

void MatchPause::GiveUp() {
    menuOpen = false;
    inSettings_ = false;
    show(PauseMenu, false);
    // The question is shown before update() looks for it, so the pause can pass from the menu to
    // the question without a gap.
    show(GiveUpConfirm, true);
    update();
}

// Each frame: the keys and the window's attention may open or close the menu; then the pause holds
// for as long as any of its reasons does.
void MatchPause::update() {
    followKeys();
    followAttention();
    if (inSettings_ && !(ConfigPanel && ConfigPanel->activeInHierarchy())) { // the settings closed
        inSettings_ = false;
        show(PauseMenu, menuOpen);
    }
    // Resume() calls update() again, but clears menuOpen first, so this can't repeat endlessly.
    if (menuOpen && !playing()) Resume();
    asking = GiveUpConfirm && GiveUpConfirm->activeInHierarchy();
    hold(menuOpen || asking || away);
}

// Esc opens the menu during play and closes it (or the question it led to) again.
void MatchPause::followKeys() {
    bool held = engine().input().getKey(pauseKey);
    bool pressed = held && !keyHeld_;
    // Stored before acting on the press: Resume() below re-enters this method through update(),
    // which must not see the same press twice.
    keyHeld_ = held;
    if (!pressed) return;
    if (asking) show(GiveUpConfirm, false);
    else if (menuOpen && !inSettings_) Resume();
    else if (!menuOpen) Pause();
}

void MatchPause::followAttention() {
    const engine::Input& input = engine().input();
    bool focused = input.focused();
    away = !focused || input.upright();
    // Only the moment of losing focus opens the menu, and the menu then keeps the pause after
    // focus returns.
    if (focusedBefore_ && !focused && !menuOpen && !asking) Pause();
    focusedBefore_ = focused;
}

void MatchPause::hold(bool wanted) {
    // Acting only on a change keeps a second call from saving the paused scale of 0 as
    // resumeScale; a match running at 0.5 returns to 0.5.
    if (wanted == paused) return;
    if (wanted) {
        resumeScale = engine().time().timeScale;
        engine().setTimeScale(0.0f);
    } else {
        engine().setTimeScale(resumeScale);
    }
    paused = wanted;
}

void MatchPause::describe(engine::Fields& fields) const {
    fields.add("PauseMenu", PauseMenu)
        .add("GiveUpConfirm", GiveUpConfirm)
        .add("DeadPanel", DeadPanel)
        .add("ConfigPanel", ConfigPanel)
        .add("OpenConfig", OpenConfig)
        .add("paused", paused)
        .add("resumeScale", resumeScale)
        .add("menuOpen", menuOpen)
        .add("asking", asking)
        .add("away", away);
}

} // namespace match
