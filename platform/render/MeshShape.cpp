#include "platform/render/MeshShape.h"

#include "platform/core/EnumNames.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr std::array<std::string_view, meshShapeCount> shapeNames{"box", "capsule", "cylinder", "sphere"};
// Around the up axis, and from pole to pole of a sphere; multiples of four and two, so that a
// shape touches the faces of its cube.
struct Cuts {
    int segments, rings;
};
constexpr Cuts cutsOf(MeshDetail detail) { return detail == MeshDetail::Full ? Cuts{20, 12} : Cuts{8, 6}; }

void addBox(MeshData& mesh) {
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        auto first = std::uint32_t(mesh.vertices.size());
        for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            mesh.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n});
        // u x v = n's direction decides the winding: counter-clockwise seen from outside
        bool counterClockwise = glm::dot(glm::cross(u, v), n) > 0.0f;
        std::array<std::uint32_t, 6> quad = counterClockwise ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}
                                                             : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2};
        for (auto i : quad) mesh.indices.push_back(first + i);
    }
}

// A surface of revolution about the y axis from a profile of (radius, height, normal's radial
// part, normal's y part) points, bottom to top.
struct ProfilePoint {
    float radius, height, normalRadial, normalUp;
};
void addRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    auto first = std::uint32_t(mesh.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float angle = glm::two_pi<float>() * float(s) / float(segments);
            glm::vec3 radial{std::cos(angle), 0.0f, -std::sin(angle)};
            glm::vec3 normal = glm::normalize(radial * p.normalRadial + glm::vec3(0, p.normalUp, 0));
            mesh.vertices.push_back({radial * p.radius + glm::vec3(0, p.height, 0), normal});
        }
    auto row = std::uint32_t(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        const ProfilePoint &low = profile[r], &high = profile[r + 1];
        if (low.radius == high.radius && low.height == high.height) continue; // an edge where only the normal turns
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            std::uint32_t a = first + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // At a pole one of the two triangles would have no area.
            if (low.radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (high.radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
    }
}

void addSphereCap(std::vector<ProfilePoint>& profile, float radius, float centre, bool top, int rings) {
    for (int r = 0; r <= rings / 2; ++r) {
        float t = float(r) / float(rings / 2); // 0 at the equator, 1 at the pole
        float angle = (top ? t : 1.0f - t) * glm::half_pi<float>();
        float up = top ? std::sin(angle) : -std::sin(angle);
        profile.push_back({radius * std::cos(angle), centre + radius * up, std::cos(angle), up});
    }
}

} // namespace

std::string_view meshShapeName(MeshShape shape) { return shapeNames[std::size_t(shape)]; }

std::optional<MeshShape> meshShapeNamed(std::string_view name) { return enumNamed<MeshShape>(shapeNames, name); }

MeshData buildMeshShape(MeshShape shape, MeshDetail detail) {
    const auto [segments, rings] = cutsOf(detail);
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    switch (shape) {
    case MeshShape::Box: addBox(mesh); return mesh;
    case MeshShape::Sphere:
        addSphereCap(profile, 0.5f, 0.0f, false, rings);
        profile.pop_back(); // the equator once
        addSphereCap(profile, 0.5f, 0.0f, true, rings);
        break;
    case MeshShape::Capsule: // radius 0.25 and 1 tall: two half spheres on a short cylinder
        addSphereCap(profile, 0.25f, -0.25f, false, rings);
        addSphereCap(profile, 0.25f, 0.25f, true, rings);
        break;
    case MeshShape::Cylinder:
        profile = {{0.0f, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0},
                   {0.5f, 0.5f, 1, 0},   {0.5f, 0.5f, 0, 1},   {0.0f, 0.5f, 0, 1}};
        break;
    }
    addRevolution(mesh, profile, segments);
    return mesh;
}

} // namespace engine
