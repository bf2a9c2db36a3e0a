/*
 * Holds the GLSL texts for the sky, meshes, particles, unlit strips and UI quads. Each vertex text
 * passes its results to a fragment text through variables that must match in name and type;
 * kUnlitVertex fits kColourFragment through v_colour. The sky and mesh texts share one colour
 * function, joined in front of them at compile time, so distant meshes fade into the same sky that
 * is painted behind them. The texts have no #version line, so one must be put ahead of them when
 * they are compiled.
 */
#include "platform/render/shaders.h"

#include <array>
#include <cstddef>

namespace swell::shaders {

// Two shader texts as one, at compile time.
template <size_t A, size_t B>
constexpr std::array<char, A + B - 1> Join(const char (&a)[A], const char (&b)[B]) {
  // A and B both count a terminating NUL and the result keeps one: "ab" and "cd" are 3 chars each
  // and give 5.
  std::array<char, A + B - 1> joined{};
  // Stops before a's NUL, which would otherwise end the shader text early.
  for (size_t i = 0; i + 1 < A; ++i) joined[i] = a[i];
  // Starts where a's NUL would have been and copies b's own NUL, so data() is a proper C string.
  for (size_t i = 0; i < B; ++i) joined[A - 1 + i] = b[i];
  return joined;
}

// The sky's colour along a view ray, shared by the sky pass and the meshes'
// haze: SkyBlend in camera.cpp is the same curve.
constexpr char kSkyColour[] = R"(
uniform vec3 u_skyTopColour;
uniform vec3 u_horizonColour;
vec3 SkyColour(vec3 ray) {
  float t = clamp(normalize(ray).y * (1.0 / 0.45), 0.0, 1.0);
  return mix(u_horizonColour, u_skyTopColour, t * t * (3.0 - 2.0 * t));
}
)";

// v_ray is left unnormalised on purpose, as scaling it per corner would spoil the linear
// interpolation; SkyColour normalises it per pixel. There a ray with y 0.225 gives t = 0.5, an
// even mix, and rays at or below the horizon get the plain horizon colour.
constexpr auto kSkyVertexText = Join(kSkyColour, R"(
layout(location = 0) in vec2 a_corner;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
out vec3 v_ray;
void main() {
  gl_Position = vec4(a_corner, 0.0, 1.0);
  // Points of the far plane are linear in the screen position, and so is the
  // ray to them: interpolating it per pixel is exact.
  vec4 far = u_inverseViewProjection * vec4(a_corner, 1.0, 1.0);
  v_ray = far.xyz / far.w - u_cameraPosition;
}
)");
const char* const kSkyVertex = kSkyVertexText.data();

constexpr auto kSkyFragmentText = Join(kSkyColour, R"(
in vec3 v_ray;
out vec4 o_colour;
void main() { o_colour = vec4(SkyColour(v_ray), 1.0); }
)");
const char* const kSkyFragment = kSkyFragmentText.data();

// Positions and normals arrive in world space, as no model matrix is applied. Light is computed
// per vertex: an upward normal takes the full sky ambient, a downward one the ground's, a sideways
// one half of each. u_toLight must hold unit vectors pointing towards the lights, and u_lightCount
// may not exceed the arrays' 4. The rim grows with the cube of the edge term: a normal 60 degrees
// from the eye gives 0.5, so an eighth of u_rimStrength.
constexpr auto kMeshVertexText = Join(kSkyColour, R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
// Directional lights: the scene's sun first, then fill lights (one on the camera, say).
uniform vec3 u_toLight[4];
uniform vec3 u_lightColour[4];
uniform int u_lightCount;
uniform vec3 u_skyColour;
uniform vec3 u_groundColour;
uniform float u_rimStrength;
out vec4 v_colour;
out vec3 v_fromEye;
out vec3 v_hazeColour;  // the sky behind the vertex
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_fromEye = a_position - u_cameraPosition;
  v_hazeColour = SkyColour(v_fromEye);
  vec3 n = normalize(a_normal);
  vec3 direct = vec3(0.0);
  for (int i = 0; i < u_lightCount; ++i) direct += u_lightColour[i] * max(dot(n, u_toLight[i]), 0.0);
  vec3 ambient = mix(u_groundColour, u_skyColour, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(-v_fromEye);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = u_rimStrength * edge * edge * edge;
  v_colour = vec4(a_colour.rgb * (ambient + direct) + vec3(rim), a_colour.a);
}
)");
const char* const kMeshVertex = kMeshVertexText.data();

// The haze is per pixel: the sea is a few huge triangles whose corners lie
// in the haze while their middle is near.
const char* const kMeshFragment = R"(
in vec4 v_colour;
in vec3 v_fromEye;
in vec3 v_hazeColour;
uniform vec2 u_fog;  // the distance it starts at, 1 / its depth; (0, 0): no haze
out vec4 o_colour;
void main() {
  // Eased at both ends, so neither where it starts nor where it is full shows as a line.
  float haze = clamp((length(v_fromEye) - u_fog.x) * u_fog.y, 0.0, 1.0);
  o_colour = vec4(mix(v_colour.rgb, v_hazeColour, haze * haze * (3.0 - 2.0 * haze)), v_colour.a);
}
)";

const char* const kColourFragment = R"(
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

// Corners are expected at -0.5 to 0.5, so that size is the full width and v_offset reaches 1 at
// the middle of each side. The camera axes must be unit length for size to be in world units.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centreSize;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_offset;
out vec4 v_colour;
void main() {
  vec3 world = a_centreSize.xyz + (a_corner.x * u_cameraRight + a_corner.y * u_cameraUp) * a_centreSize.w;
  gl_Position = u_viewProjection * vec4(world, 1.0);
  v_offset = a_corner * 2.0;
  v_colour = a_colour;
}
)";

// Solid out to 0.6 of the radius, half faded at 0.8 and gone at 1, so the quad's corners, at about
// 1.41, stay invisible.
const char* const kParticleFragment = R"(
in vec2 v_offset;
in vec4 v_colour;
out vec4 o_colour;
void main() {
  float fade = 1.0 - smoothstep(0.6, 1.0, length(v_offset));
  o_colour = vec4(v_colour.rgb, v_colour.a * fade);
}
)";

const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_viewProjection;
out vec4 v_colour;
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_colour = a_colour;
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and 1. y needs
// no flip, as both spaces run upwards.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in float a_radius;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_colour;
out vec4 v_shape;
out float v_radius;
void main() {
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_colour = a_colour;
  v_shape = a_shape;
  v_radius = a_radius;
}
)";

// v_shape holds the pixel's offset from the rectangle's centre and then its half size, both in
// pixels. With half size (50, 20) and radius 8, the side point (50, 0) gives q = (8, -20) and d =
// 0, so half the alpha; the corner (50, 20) gives d of about 3.3 and vanishes. The min term makes
// d negative inside, where alpha stays whole.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_shape;
in float v_radius;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  o_colour = texture(u_texture, v_uv) * v_colour;
  if (v_radius > 0.0) {
    // Distance outside the rounded rectangle, antialiased over one pixel.
    vec2 q = abs(v_shape.xy) - (v_shape.zw - vec2(v_radius));
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - v_radius;
    o_colour.a *= clamp(0.5 - d, 0.0, 1.0);
  }
}
)";

}  // namespace swell::shaders
