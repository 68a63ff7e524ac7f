// The window's keys over a match (move, look, fire, aim, switch, pause): shown the first time a
// match starts in a session on the desktop with a keyboard (not on a page touched by fingers
// alone), for `Seconds` of real time; the "Help" key (H) shows them again, or hides them.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace match {

class KeysHint : public engine::Behaviour {
public:
    static constexpr const char* helpKey = "Help";

    engine::Ref<engine::GameObject> Panel; // the keys, hidden until shown
    float Seconds = 8.0f;                  // of real time, that the first showing lasts
    bool shown = false;

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;

private:
    void show(bool shown);

    bool keyHeld_ = false;
    double hideAt_ = -1.0; // real time; -1 stays until the key
};

// Whether this session showed the keys already (kept by the engine, across scene loads).
struct KeysHintShown : engine::EngineService {
    explicit KeysHintShown(engine::Engine&) {}
    bool once = false;
};

} // namespace match
