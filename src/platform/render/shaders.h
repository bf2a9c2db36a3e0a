#pragma once
// Internal to the renderer: the GLSL bodies of its programs (GLES 3.00-compatible).
namespace swell::shaders {

// Lit meshes, already moved to world space. Lighting is per vertex: the primitives are low-poly
// and software GL pays per fragment.
extern const char* const kMeshVertex;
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
