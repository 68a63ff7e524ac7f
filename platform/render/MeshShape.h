// The shapes every mesh is made from, built once at start: each fits the unit cube centred on the
// origin (the box fills it; the sphere, the upright cylinder and the upright capsule touch its
// faces), so a size scales a shape to the box it should fill.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshShape { Box, Capsule, Cylinder, Sphere };
constexpr int meshShapeCount = 4;

// How finely the round shapes are cut: fully for what is near, coarsely for what is small on the
// screen and for shadows.
enum class MeshDetail { Full, Coarse };
constexpr int meshDetailCount = 2;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three a triangle, counter-clockwise seen from outside
};

std::string_view meshShapeName(MeshShape shape);
std::optional<MeshShape> meshShapeNamed(std::string_view name); // "box", "capsule", "cylinder", "sphere"
MeshData buildMeshShape(MeshShape shape, MeshDetail detail = MeshDetail::Full);

} // namespace engine
