// The work of a match done again with the collision library and the navigation mesh alone: the
// arena's log of one stretch of a match (sight lines, shots, paths, motor moves, body-part moves, in
// the order the match asked them) replayed over a world of the library's own, with the characters
// as plain records and nothing of the engine around them.
#pragma once

#include "platform/character/ArenaWork.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace bare {

class BareMatch {
public:
    // The arena's boxes, in a collision world and a navigation mesh of their own.
    explicit BareMatch(engine::Engine& engine);
    ~BareMatch();
    BareMatch(const BareMatch&) = delete;
    BareMatch& operator=(const BareMatch&) = delete;

    // Takes the living characters as they stand now, before the stretch that will be logged.
    void standLike(engine::Engine& engine);
    // Takes a log of the stretch since standLike, its characters turned into plain indexes.
    void take(const std::vector<engine::character::ArenaWork::Piece>& log);
    // Does the work of the log taken; the timed part.
    void replay();
    // How many shots of the last replay met a body part, and how many motor moves were made.
    long partHits() const;

    // What the bare work leaves out of the match.
    static const char* leftOut();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bare
