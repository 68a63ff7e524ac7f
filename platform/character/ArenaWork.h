// The work a match asks of its arena's two libraries, counted as it is asked: sight lines and shots
// (rays of the collision world), paths (the navigation mesh), motor moves (a step out of the crowd and
// out of the boxes) and body-part moves. While a log is attached each piece is also written down in
// order, with what it was asked, so that a benchmark can do the very same work again without the engine.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine::character {

struct ArenaWork {
    long sightRays = 0; // static geometry only
    long shotRays = 0;  // body parts and static geometry
    long paths = 0;
    long motorMoves = 0;
    long partMoves = 0;   // a body part's capsule moved in the collision world
    long crowdVisits = 0; // grid entries a motor move looked at

    enum class Kind : unsigned char { Step, Sight, Shot, Path, Move, PartSync, Enter, Leave };
    struct Piece {
        Kind kind;
        const void* who; // the character moved, shooting, entering or leaving
        glm::vec3 from, to;
        float radius; // of a moving character
    };
    std::vector<Piece>* log = nullptr; // attached by a benchmark

    void note(Kind kind, const void* who, const glm::vec3& from = {}, const glm::vec3& to = {}, float radius = 0.0f) {
        if (log) log->push_back({kind, who, from, to, radius});
    }
};

} // namespace engine::character
