// The turns of those who fire at one character (or go round it): at most a few hold one at once,
// each for a while, so that a crowd of attackers takes turns instead of all firing together. A turn
// ends at its time or when its holder lets it go; a holder is known by its address only, never
// reached through it.
#pragma once

#include <array>

namespace engine::character {

class AttackTurns {
public:
    static constexpr int most = 2; // holders at once unless told fewer
    explicit AttackTurns(int holders = most) : holders_(holders < 1 ? 1 : holders > most ? most : holders) {}

    // True when `holder` holds a turn at `now`, or took a free one that lasts `seconds`.
    bool take(const void* holder, double now, double seconds);
    void release(const void* holder);
    int held(double now) const; // turns running at `now`

private:
    struct Turn {
        const void* holder = nullptr;
        double until = -1.0;
    };
    int holders_;
    std::array<Turn, most> turns_{};
};

} // namespace engine::character
