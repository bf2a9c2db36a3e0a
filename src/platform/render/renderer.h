#pragma once
// The 3D and UI renderer: a draw list filled each frame and drawn at EndFrame().
//
//   renderer.BeginFrame(camera, light);
//   renderer.DrawMesh(MeshKind::Capsule, model, colour);   // any number, any order
//   renderer.DrawParticles(particles);
//   renderer.DrawRibbon(points, width, colour);
//   renderer.DrawFlatRibbon(points, normal, width, colour);
//   renderer.DrawUiQuads(quads);                           // drawn last, in call order
//   renderer.EndFrame();                                   // draws, then takes screenshots
//   window.Present();
//
// A camera with a sky (CameraParams::skyTopColour) gets it painted behind
// everything first, from each pixel's view ray; else the frame is cleared to
// its clear colour. Meshes are opaque and batched on the CPU into one draw
// call, the colour per vertex, and fade into the sky behind them with
// distance when the camera has a haze (fogStart, fogEnd). Meshes outside the
// view are skipped; curved ones small on screen use coarser tessellations.
// Particles and ribbons blend over the meshes (depth tested, not written). UI
// coordinates are pixels of the viewport, origin bottom-left, y up. The
// renderer keeps no GL types in its interface.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/screenshot.h"

namespace swell {

class Window;

// One camera-facing round particle (the effects layer keeps the simulation state).
struct ParticleSprite {
  Vec3 position{0, 0, 0};
  float size = 1;  // world units across
  Vec4 colour{1, 1, 1, 1};
};

// A rectangle of the screen in pixels (bottom-left origin); min is its
// bottom-left corner.
struct ScreenRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  // A rectangle larger than any screen: no clipping.
  static constexpr ScreenRect Everything() { return {{-1e9f, -1e9f}, {1e9f, 1e9f}}; }
  bool operator==(const ScreenRect&) const = default;
};

// A flat-coloured screen rectangle, drawn only inside `clip`.
struct ScreenQuad {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec4 colour{1, 1, 1, 1};
  ScreenRect clip = ScreenRect::Everything();
};

// Handle of a texture made by the renderer; 0 is no texture.
using TextureId = uint32_t;

// A textured screen rectangle. uvMin and uvMax are in image coordinates
// (0..1, origin at the image's top-left), so the default shows the image upright.
struct ScreenTexturedQuad {
  TextureId texture = 0;
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec4 tint{1, 1, 1, 1};
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  ScreenRect clip = ScreenRect::Everything();
  float cornerRadius = 0;  // pixels; the corners are cut round and antialiased
};

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // drawn, after culling
  int culledMeshes = 0;   // outside the view volume
  int meshTriangles = 0;
  int meshVertices = 0;
  int particles = 0;
  int uiQuads = 0;
};

class Renderer {
 public:
  // Needs the window's GL context current. Returns nothing and sets `error`
  // when the GL resources cannot be made. The window must outlive the renderer.
  static std::unique_ptr<Renderer> Create(Window& window, std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void BeginFrame(const CameraParams& camera, const LightParams& light);
  void DrawMesh(MeshKind kind, const Mat4& model, Vec4 colour);
  void DrawParticles(std::span<const ParticleSprite> particles);
  // A camera-facing strip through the points (oldest first). With `fadeToTail`
  // its alpha falls from colour.a at the last point to 0 at the first.
  void DrawRibbon(std::span<const Vec3> points, float width, Vec4 colour, bool fadeToTail = false);
  // A strip through the points lying flat across `normal` (foam on water: up),
  // the colour's alpha falling to 0 over the outer quarter of its width on
  // each side. A strip whose last point is its first closes into a loop.
  void DrawFlatRibbon(std::span<const Vec3> points, Vec3 normal, float width, Vec4 colour);
  void DrawUiQuads(std::span<const ScreenQuad> quads);
  void DrawUiTexture(const ScreenTexturedQuad& quad);
  void EndFrame();

  // The last finished frame, RGBA8 with rows from the top down.
  PixelImage ReadPixels() const;
  // Queues a screenshot of this frame, written at EndFrame() to
  // <folder>/ScreenShot/<name>.png. A refused name is logged and returns false.
  bool CaptureScreenshot(const std::filesystem::path& folder, std::string_view name);
  // Waits until the GPU has finished every command (benchmarks).
  void Finish();

  // RGBA8 pixels with rows from the top down; `rgba` may be null (undefined content).
  TextureId CreateTexture(int width, int height, const uint8_t* rgba);
  void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba);
  // Replaces `rows` whole rows from row `y` on; `rgba` points at row `y`.
  void UpdateTextureRows(TextureId texture, int width, int y, int rows, const uint8_t* rgba);
  void DestroyTexture(TextureId texture);

  Vec2Int ViewportSize() const;
  const CameraParams& Camera() const;
  // Counts of the last finished frame.
  const RenderStats& Stats() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace swell
