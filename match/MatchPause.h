// The pause of a match. The game's time stands still (time scale 0, as for the level-up) while the
// pause menu is open, while the give-up question asks, and while the window has not the player's
// attention (hidden, blurred, or a phone held upright); once nothing holds it the time scale is
// what it was before, so a level-up's pause is never resumed by it. Esc (a phone's back) opens the
// menu during play and closes it again; losing the window's focus during play opens it too, so the
// player comes back to a match that waits for Resume.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace match {

class MatchPause : public engine::Behaviour {
public:
    static constexpr const char* pauseKey = "Escape";

    engine::Ref<engine::GameObject> PauseMenu;     // the menu: Resume, Settings, Give up
    engine::Ref<engine::GameObject> GiveUpConfirm; // the give-up question
    engine::Ref<engine::GameObject> DeadPanel;     // the summary: once it shows there is no play to pause
    engine::Ref<engine::GameObject> ConfigPanel;   // the settings, opened from the menu by Settings
    engine::Ref<engine::Button> OpenConfig;        // the button that opens and fills them
    bool paused = false;        // the time stands still for the pause
    float resumeScale = 1.0f;   // the time scale the pause found, given back when it ends
    bool menuOpen = false;      // the menu, or the settings it opened, holds the pause
    bool asking = false;        // the give-up question shows
    bool away = false;          // the window has not the player's attention

    // The buttons' operations.
    void Pause();        // opens the menu (the HUD's pause button, Esc)
    void Resume();       // closes it
    void OpenSettings(); // the settings over the paused match; the menu comes back when they close
    void GiveUp();       // the give-up question instead of the menu

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;

private:
    bool playing() const;
    void followKeys();
    void followAttention();
    void hold(bool wanted);
    static void show(const engine::Ref<engine::GameObject>& object, bool shown);

    bool keyHeld_ = false;
    bool focusedBefore_ = true;
    bool inSettings_ = false;
};

} // namespace match
