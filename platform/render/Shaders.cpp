#include "platform/render/Shaders.h"

namespace engine::shaders {

std::string withVersion(Dialect dialect, const char* body, const char* defines) {
    if (dialect == Dialect::Es300) return std::string("#version 300 es\nprecision highp float;\n") + defines + body;
    return std::string("#version 330 core\n") + defines + body;
}

// Shapes lit by one directional light and an ambient share, darkened where the shadow map says the
// light is blocked (the map's filtered comparison softens the edge). Every shape of a kind is drawn
// in one call, its vertices already placed in the world: each brings its normal, its shape's colour
// and its surface (a pattern and the metres of one repeat). The light's angle and where the pattern
// lies are worked out at the vertices, so that a pixel only looks up the shadow and its pattern:
// a pattern is laid in the plane the face mostly looks along (top, side or front), so that a wall's
// bricks stand upright and a floor's tiles lie flat whatever the shape's size; a round shape's side
// takes it across its diagonal, the same at every corner of its faces.
const char* const litVertex = R"(
layout(location = 0) in vec3 position; // in the world
layout(location = 1) in vec3 normal;   // in the world
layout(location = 2) in vec4 colour;
layout(location = 3) in vec2 surface;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform vec3 towardsLight;
uniform float round; // 1 while the shapes drawn are round ones
out vec4 lightSpace;
out vec4 tint;
out float diffuse;
out vec2 patternAt; // in repeats of the pattern
flat out float layer; // the pattern's layer, 0 for none
vec2 faceCoordinates(vec3 at, vec3 facing) {
    vec3 a = abs(facing);
    if (a.y >= a.x && a.y >= a.z) return at.xz;
    if (round > 0.5) return vec2((at.x + at.z) * 0.7071, at.y);
    if (a.x >= a.z) return vec2(at.z, at.y);
    return at.xy;
}
void main() {
    vec4 world = vec4(position, 1.0);
    vec3 turned = normalize(normal);
    float facing = dot(turned, towardsLight);
    diffuse = max(facing, 0.0);
    lightSpace = lightViewProjection * world;
    lightSpace.z -= (0.0015 + 0.004 * (1.0 - facing)) * 2.0 * lightSpace.w; // steeper faces need more bias
    tint = colour;
    patternAt = faceCoordinates(world.xyz, turned) / max(surface.y, 0.01);
    layer = surface.x;
    gl_Position = viewProjection * world;
}
)";

// The haze goes by the distance along the view, read back from the pixel's depth: nothing more is
// carried from the vertices for it.
const char* const litFragment = R"(
in vec4 lightSpace;
in vec4 tint;
in float diffuse;
in vec2 patternAt;
flat in float layer;
uniform float ambient;
uniform vec3 lightColour;
uniform vec3 haze;
uniform vec2 hazeRange;
uniform vec2 depthToDistance; // the projection's two depth terms: distance = y / (depth in -1..1 + x)
uniform highp sampler2DShadow shadowMap;
uniform mediump sampler2DArray patterns;
out vec4 fragmentColour;
float lightReaching(vec4 place) {
    vec3 p = place.xyz / place.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    return texture(shadowMap, p); // the comparison of four texels, blended
}
// A see-through shape (a faded figure) leaves out a share of its pixels in a fine, even pattern
// instead of blending, so that it needs no sorting by distance. Only the program built with
// SEE_THROUGH can leave a pixel out: one that never does lets the depth test pass over hidden
// pixels before they are shaded.
const float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                    3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
#ifdef SEE_THROUGH
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if (tint.a * 16.0 <= pattern[cell.y * 4 + cell.x] + 0.5) discard;
#endif
    float lit = diffuse > 0.0 ? lightReaching(lightSpace) : 0.0;
    vec3 light = vec3(ambient) + (1.0 - ambient) * diffuse * lit * lightColour;
    float shade = 1.0;
    if (layer > 0.5) shade = texture(patterns, vec3(patternAt, layer)).r / 0.7; // a texel holds the shade times 0.7
    vec3 colour = tint.rgb * shade * light;
    float distance = depthToDistance.y / (gl_FragCoord.z * 2.0 - 1.0 + depthToDistance.x);
    float far = clamp((distance - hazeRange.x) / max(hazeRange.y - hazeRange.x, 0.001), 0.0, 1.0);
    fragmentColour = vec4(mix(colour, haze, far * 0.85), 1.0);
}
)";

const char* const depthVertex = R"(
layout(location = 0) in vec3 position; // in the world
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(position, 1.0); }
)";

const char* const depthFragment = R"(
out vec4 fragmentColour;
void main() { fragmentColour = vec4(1.0); }
)";

// Lines and round sprites: quads facing the camera, unlit, their edges faded by `shape`
// (x and y from 0 to 1 across the quad, z 0 for a line, 1 for a disc).
const char* const spriteVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec3 shape;
uniform mat4 viewProjection;
out vec4 tint;
out vec3 across;
void main() {
    tint = colour;
    across = shape;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* const spriteFragment = R"(
in vec4 tint;
in vec3 across;
out vec4 fragmentColour;
void main() {
    float edge;
    if (across.z < 0.5) {
        edge = 1.0 - abs(across.y * 2.0 - 1.0);
    } else {
        edge = 1.0 - length(across.xy * 2.0 - 1.0);
    }
    float alpha = tint.a * clamp(edge * 2.0, 0.0, 1.0);
    if (alpha <= 0.0) discard;
    fragmentColour = vec4(tint.rgb, alpha);
}
)";

// A picture drawn at a lower resolution, stretched over the viewport by one triangle that covers
// it, smoothed by the texture's filtering.
const char* const stretchVertex = R"(
out vec2 along;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    along = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const stretchFragment = R"(
in vec2 along;
uniform sampler2D picture;
out vec4 fragmentColour;
void main() { fragmentColour = texture(picture, along); }
)";

// The screens: Dear ImGui's triangles in pixels from the top-left corner, each vertex's colour
// times the texture's, except where the texture coordinate is the font atlas's white texel, which
// gives the plain colour without a lookup.
const char* const screenVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec4 screen; // the display's corner and size in pixels
out vec2 along;
out vec4 tint;
void main() {
    along = uv;
    tint = colour;
    vec2 at = (position - screen.xy) / screen.zw;
    gl_Position = vec4(at.x * 2.0 - 1.0, 1.0 - at.y * 2.0, 0.0, 1.0);
}
)";

const char* const screenFragment = R"(
in vec2 along;
in vec4 tint;
uniform mediump sampler2D picture;
uniform vec3 white; // the white texel's coordinates and how near counts as on it; far off for a picture
out vec4 fragmentColour;
void main() {
    vec2 off = abs(along - white.xy);
    if (max(off.x, off.y) < white.z) fragmentColour = tint;
    else fragmentColour = tint * texture(picture, along);
}
)";

} // namespace engine::shaders
