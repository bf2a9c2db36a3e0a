#pragma once
// Internal to the renderer: the GLSL bodies of its programs (GLES 3.00-compatible).
namespace swell::shaders {

// The sky: one triangle over the whole screen, coloured by each pixel's view ray.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Lit meshes, already moved to world space. Lighting is per vertex: the primitives are low-poly
// and software GL pays per fragment. The distance haze is per fragment.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Vertex colours as they are (ribbons).
extern const char* const kColourFragment;
// Camera-facing round particles, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Unlit world-space triangles with vertex colours (ribbons).
extern const char* const kUnlitVertex;
// Screen-space textured, tinted quads (UI); positions in pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace swell::shaders
