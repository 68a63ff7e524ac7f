// A short vibration of the phone under the player's thumb, asked by the game on a hit taken, a kill
// and a buy. A motor is what the platform brings (the browser build's navigator.vibrate, where the
// browser has it); a desktop has none and feels nothing. The asks are kept, the latest first to go,
// so that a headless run can tell them. Off, nothing is asked. An engine service (vibration(engine)).
#pragma once

#include "platform/core/EngineService.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct VibrationAsk {
    std::string reason; // "hurt", "kill", "buy"
    int milliseconds = 0;
    double time = 0.0; // scaled game seconds
    bool felt = false; // a motor took it
};

class Vibration : public EngineService {
public:
    static constexpr std::size_t kept = 256;

    explicit Vibration(Engine& engine) : engine_(engine) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // The platform's motor: takes a length in milliseconds, answers whether it vibrates. None: no motor.
    void setMotor(std::function<bool(int)> motor) { motor_ = std::move(motor); }

    void vibrate(std::string_view reason, int milliseconds);
    std::vector<VibrationAsk> takeNew();

private:
    Engine& engine_;
    bool enabled_ = true;
    std::function<bool(int)> motor_;
    std::deque<VibrationAsk> unread_;
};

Vibration& vibration(Engine& engine);

} // namespace engine
