// How a figure stands this moment, worked out from what it is doing: its feet walk or run at its
// speed in the direction it goes (sideways and backwards too), planted on the ground while they bear
// it; the hands hold the weapon (a rifle in both at the shoulder, a pistol in both at arm's length,
// a knife in the right), brought up from low when just drawn, aimed with the look's pitch; a shot kicks it back, a reload takes the other
// hand to the magazine, a hit throws the upper body back, a knife swings across, and a dead figure
// lets its arms go and its knees give as it falls on its back. Standing, only its chest breathes.
#pragma once

#include "platform/render/Skeleton.h"
#include "platform/render/WeaponModel.h"

#include <glm/vec2.hpp>

namespace engine {

struct FigureMotion {
    double time = 0.0;        // seconds: the gait's and the breath's clock
    glm::vec2 velocity{0.0f}; // metres a second in the figure's own terms: x to its right, y forwards
    float aimPitch = 0.0f;    // degrees the aim looks above the level
    float kick = 0.0f;        // 1 the moment the held weapon fires, falling back to 0
    float reload = 0.0f;      // how far a reload has come, 0 to 1; 0 when none runs
    float flinch = 0.0f;      // 1 the moment a hit lands, falling back to 0
    float swing = 0.0f;       // how far a knife's swing has come, 0 to 1; 0 when none runs
    float fallen = 0.0f;      // 0 standing, 1 lying on its back
    float draw = 1.0f;        // how far the held weapon has been brought up from the holster, 0 to 1
};

struct FigurePose {
    SkeletonPose skeleton;
    glm::mat4 held{1.0f}; // the held weapon's frame in the figure's space: it sits in the right hand
    float breath = 0.0f;  // -1 to 1: how far the chest has filled
};

FigurePose poseFigure(const FigureMotion& motion, const FigureWeapon* held);

// The gait at a speed: steps a second of each foot, the part of a step a foot bears the body
// and how far the foot travels meanwhile (it moves back exactly as fast as the body goes on).
struct Gait {
    float frequency = 0.0f, stance = 0.0f, length = 0.0f;
};
Gait gaitAt(float speed);

} // namespace engine
