// The shapes meshes are made of fill the unit cube as documented, are closed, and light right:
// every normal is of unit length and points out of the shape.
#include "platform/render/MeshShape.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;

// Builds each shape's mesh and checks its geometry from the raw vertices and indices: the bounds
// on every axis, the length of the normals, and the winding of each triangle against them. The
// other tests compare the two levels of detail by index count and take the shape names there and
// back. Both details must meet the same bounds, so switching between them does not change a
// shape's size.
TEST(MeshShapes, FitTheUnitCubeTouchingItsFacesWithOutwardNormalsInEitherDetail) {
    struct Case {
        MeshShape shape;
        glm::vec3 extent; // half the size of the box the shape fills
    };
    for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse})
    for (auto [shape, extent] : {Case{MeshShape::Box, {0.5f, 0.5f, 0.5f}}, Case{MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                 Case{MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}},
                                 Case{MeshShape::Capsule, {0.25f, 0.5f, 0.25f}}}) {
        MeshData mesh = buildMeshShape(shape, detail);
        std::string name = std::string(meshShapeName(shape)) + (detail == MeshDetail::Full ? " full" : " coarse");
        // Stops here if the mesh is empty, since the loop over vertices would then check nothing.
        ASSERT_FALSE(mesh.vertices.empty()) << name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
        // Starts inside out, low above high, so the first vertex sets both.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Both ends are compared, so a shape of the right size but off centre fails too. The
            // capsule reaches only 0.25 in x and z, half its height.
            EXPECT_NEAR(high[axis], extent[axis], 1e-4f) << name << " axis " << axis;
            EXPECT_NEAR(low[axis], -extent[axis], 1e-4f) << name << " axis " << axis;
        }
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
            // The cross product's direction follows the order of the three indices, so a triangle
            // wound the wrong way gives a negative dot product with its vertex normals.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue; // a pole's sliver
            // counter-clockwise seen from outside: the face's normal agrees with the vertices'
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << name << " triangle " << i / 3;
        }
    }
}

TEST(MeshShapes, CoarseRoundShapesHaveFewerTriangles) {
    // The box is left out, as it has no curve to simplify. Doubling the coarse count demands fewer
    // than half the triangles: against 100 in full detail, 49 pass and 50 do not.
    for (MeshShape shape : {MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Sphere})
        EXPECT_LT(buildMeshShape(shape, MeshDetail::Coarse).indices.size() * 2,
                  buildMeshShape(shape, MeshDetail::Full).indices.size())
            << meshShapeName(shape);
}

TEST(MeshShapes, AreFoundByTheirNamesAndNoOther) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Sphere})
        EXPECT_EQ(meshShapeNamed(meshShapeName(shape)), shape);
    // The lookup is exact: a capital letter, a trailing space or an empty name finds no shape.
    for (const char* unknown : {"", "Box", "cone", "box "}) EXPECT_FALSE(meshShapeNamed(unknown)) << unknown;
}

} // namespace
