// Delivering a scripted hit to a body part.
#include "app/HitDriverCommand.h"

#include "platform/character/BodyPart.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/WorldTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace app {

namespace {

using engine::character::BodyPart;
using nlohmann::json;

// Compares the name of the object carrying the part, not the part's type. When several share the
// name the first one found is taken; null when none matches.
BodyPart* partNamed(engine::GameObject& character, const std::string& name) {
    for (BodyPart* part : character.getComponentsInChildren<BodyPart>(true))
        if (part->gameObject().name() == name) return part;
    return nullptr;
}

// The target's own part is used only when the command names none, so a path straight to a body
// part hits that part. A name that is given must exist: it does not fall back to the torso.
BodyPart& chosenPart(engine::GameObject& target, const json& command) {
    if (auto* own = target.getComponent<BodyPart>(); own && !command.contains("part")) return *own;
    // Looked up with contains() first, because operator[] on a const JSON object must not be used
    // with a missing key.
    if (command.contains("part")) {
        if (!command["part"].is_string()) throw std::runtime_error("\"part\" must be a string");
        std::string name = command["part"].get<std::string>();
        if (BodyPart* part = partNamed(target, name)) return *part;
        throw std::runtime_error("\"" + target.name() + "\" has no body part \"" + name + "\"");
    }
    if (BodyPart* torso = partNamed(target, "Torso")) return *torso;
    if (auto* first = target.getComponentInChildren<BodyPart>(true)) return *first;
    throw std::runtime_error("\"" + target.name() + "\" has no body part");
}

} // namespace

// Damage, attacker and part are all checked before deliverHit(), so a refused command leaves the
// character unhurt.
json runHitCommand(engine::GameObject& character, const json& command) {
    // The test below is written as !(x <= limit) so that NaN, which fails every comparison, is
    // refused as well. Negative damage down to the limit is accepted.
    auto damage = command.find("damage");
    // Within this, health stays a finite float however many hits land.
    if (damage == command.end() || !damage->is_number() || !(std::fabs(damage->get<double>()) <= 1e6))
        throw std::runtime_error("\"damage\" must be a number from -1000000 to 1000000");
    auto attacker = command.find("attacker");
    if (attacker == command.end() || !attacker->is_string())
        throw std::runtime_error("\"attacker\" must be a string (empty for a damage zone)");
    BodyPart& part = chosenPart(character, command);
    engine::character::Hit hit;
    hit.damage = damage->get<float>();
    hit.attacker = attacker->get<std::string>();
    // An attacker named as a character of the scene is that character (one of them when several share the name).
    if (!hit.attacker.empty()) hit.attackerObject = character.engine().find(hit.attacker);
    // The hit lands at the position of the part's object, not at a point worked out on its
    // surface.
    hit.point = engine::worldPosition(part.gameObject());
    engine::character::deliverHit(part, hit);
    json answer{{"part", part.gameObject().name()}};
    // Read after delivery, so the answer shows the health that is left. A part that resolves to no
    // Health answers with its name alone.
    if (auto* health = part.resolveHealth()) {
        answer["health"] = health->health;
        answer["dead"] = health->dead;
    }
    return answer;
}

} // namespace app
