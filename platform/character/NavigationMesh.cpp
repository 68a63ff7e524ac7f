/*
 * Turns triangles into a Detour navigation mesh and answers path queries over it. build runs the
 * Recast steps on temporary products, packs the result into Detour's data and installs it in impl_
 * once everything has succeeded, so a set impl_ is what ready and findPath test for. findPath
 * snaps both ends to the mesh, finds a chain of polygons between them and pulls it into corner
 * points.
 */
#include "platform/character/NavigationMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>

namespace engine::character {

namespace {
constexpr unsigned short walkFlag = 1;
constexpr int maxPathPolys = 256;
constexpr int maxCorners = 64;
// Half sizes of the box searched around a point, so the mesh may be up to 2 units away sideways
// and 4 up or down.
constexpr float searchExtents[3] = {2.0f, 4.0f, 2.0f};

// The intermediate products of one build, freed together.
struct BuildParts {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Runs on the early returns of build as well, so a failed step leaves none of these behind.
    ~BuildParts() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

rcConfig configFor(const NavigationSettings& settings, const std::vector<float>& vertices) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = 45.0f;
    // Recast counts in cells here. Height and radius round up and climb rounds down, so rounding
    // does not favour the agent: with the default settings, 1.8 / 0.2 gives 9 cells of height, 0.4
    // / 0.2 gives 2 of climb, and 0.4 / 0.25 = 1.6 becomes 2 of radius.
    config.walkableHeight = int(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = int(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = int(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = int(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas are in cells: at a cell size of 0.25, 64 cells are 4 square units and 400 are 25.
    // Isolated regions below the first are dropped, and regions below the second are merged into a
    // neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(vertices.data(), int(vertices.size() / 3), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}
} // namespace

struct NavigationMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    ~Impl() {
        // The query refers to the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavigationMesh::NavigationMesh() = default;
NavigationMesh::~NavigationMesh() = default;

bool NavigationMesh::ready() const { return impl_ != nullptr; }

// The usual single-tile build: rasterise, filter what cannot be stood on, erode by the agent's
// radius, split into regions, trace contours, make polygons and their height detail.
bool NavigationMesh::build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                           const std::vector<bool>& walkable, const NavigationSettings& settings) {
    // The old mesh goes before any check, so a failed build leaves none and ready() turns false.
    impl_.reset();
    if (vertices.empty() || triangles.size() < 3) return false;
    std::vector<float> flat;
    flat.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    int triangleCount = int(triangles.size() / 3);
    // Triangles start as not walkable and stay so when walkable has no entry for them. They are
    // still rasterised, which is what makes them obstacles.
    std::vector<unsigned char> areas(std::size_t(triangleCount), RC_NULL_AREA);
    for (int i = 0; i < triangleCount; ++i)
        if (std::size_t(i) < walkable.size() && walkable[std::size_t(i)]) areas[std::size_t(i)] = RC_WALKABLE_AREA;

    rcConfig config = configFor(settings, flat);
    rcContext context(false);
    BuildParts parts;
    if (!rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return false;
    if (!rcRasterizeTriangles(&context, flat.data(), int(vertices.size()), triangles.data(), areas.data(),
                              triangleCount, *parts.heightfield, config.walkableClimb))
        return false;
    // The filters change which spans count as walkable, so they must run before the compact
    // heightfield is built from those spans. The first lets the agent step onto low obstacles; the
    // other two rule out ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield,
                                   *parts.compact))
        return false;
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact)) return false;
    if (!rcBuildDistanceField(&context, *parts.compact)) return false;
    if (!rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea)) return false;
    if (!rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours))
        return false;
    if (!rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.mesh)) return false;
    if (!rcBuildPolyMeshDetail(&context, *parts.mesh, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail))
        return false;
    rcPolyMesh& mesh = *parts.mesh;
    if (mesh.npolys == 0) return false;
    // The filter used by findPath accepts polygons that carry walkFlag, so without this step no
    // polygon would be found.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? walkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;

    auto built = std::make_unique<Impl>();
    built->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; after a failure it is still
    // this function's to free.
    if (!built->mesh || dtStatusFailed(built->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    built->query = dtAllocNavMeshQuery();
    if (!built->query || dtStatusFailed(built->query->init(built->mesh, 2048))) return false;
    built->filter.setIncludeFlags(walkFlag);
    impl_ = std::move(built);
    return true;
}

bool NavigationMesh::findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!impl_) return false;
    const dtNavMeshQuery& query = *impl_->query;
    float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    float startOn[3], endOn[3];
    dtPolyRef startPoly = 0, endPoly = 0;
    // Both references stay 0 when no polygon lies in the search box, which the check below reads
    // as no path.
    query.findNearestPoly(start, searchExtents, &impl_->filter, &startPoly, startOn);
    query.findNearestPoly(end, searchExtents, &impl_->filter, &endPoly, endOn);
    if (!startPoly || !endPoly) return false;
    dtPolyRef polys[maxPathPolys];
    int polyCount = 0;
    query.findPath(startPoly, endPoly, startOn, endOn, &impl_->filter, polys, &polyCount, maxPathPolys);
    if (polyCount == 0) return false;
    if (polys[polyCount - 1] != endPoly) // a partial path ends at the reachable point nearest the goal
        query.closestPointOnPoly(polys[polyCount - 1], endOn, endOn, nullptr);
    float straight[maxCorners * 3];
    int cornerCount = 0;
    // Reduces the polygon chain to the points where the path turns, plus its ends; at most
    // maxCorners are written.
    query.findStraightPath(startOn, endOn, polys, polyCount, straight, nullptr, nullptr, &cornerCount, maxCorners);
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return cornerCount > 0;
}

} // namespace engine::character
