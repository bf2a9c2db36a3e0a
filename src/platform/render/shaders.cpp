#include "platform/render/shaders.h"

namespace swell::shaders {

const char* const kMeshVertex = R"(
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
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  vec3 n = normalize(a_normal);
  vec3 direct = vec3(0.0);
  for (int i = 0; i < u_lightCount; ++i) direct += u_lightColour[i] * max(dot(n, u_toLight[i]), 0.0);
  vec3 ambient = mix(u_groundColour, u_skyColour, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(u_cameraPosition - a_position);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = u_rimStrength * edge * edge * edge;
  v_colour = vec4(a_colour.rgb * (ambient + direct) + vec3(rim), a_colour.a);
}
)";

const char* const kColourFragment = R"(
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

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
