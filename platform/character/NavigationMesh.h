// The arena's navigation mesh, built once from triangles (the walkable ones marked), and the paths
// over it. Its library stays inside NavigationMesh.cpp.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine::character {

struct NavigationSettings {
    float cellSize = 0.25f;   // of the grid, along the ground
    float cellHeight = 0.2f;  // of the grid, upwards
    float agentRadius = 0.4f; // clearance kept from obstacles
    float agentHeight = 1.8f;
    float agentClimb = 0.4f; // the highest step walked up
};

class NavigationMesh {
public:
    NavigationMesh();
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Builds from triangles (three vertex indexes each); walkable[i] tells whether triangle i may be
    // walked on (the others only stand in the way). False, leaving no mesh, when nothing is walkable.
    bool build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const std::vector<bool>& walkable, const NavigationSettings& settings);
    bool ready() const;
    // Corner points from the walkable point nearest `from` to the one nearest `to`; false without a path.
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::character
