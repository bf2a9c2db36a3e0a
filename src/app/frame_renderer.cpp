/*
 * Draws a frame when the engine reaches its Render phase: the meshes first, then particles and
 * trails, then the UI, and last the requested screenshots. The scene pass begins the frame on the
 * renderer and so must run before the others; OnPhase ends the frame once the UI is in. Label
 * textures are kept from frame to frame beside the text cache, while the lists of quads, sprites
 * and ribbon points are refilled as they are needed.
 */
#include "app/frame_renderer.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/fx/effects_system.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/screen_capture.h"
#include "platform/text/text_raster_cache.h"
#include "platform/ui/ui_quad.h"
#include "platform/ui/ui_system.h"

namespace swell {

// Text images become textures once; a texture goes when the raster cache
// has dropped its image.
struct FrameRenderer::UiState {
  explicit UiState(const TextMeasure& measure) : raster(measure) {}
  TextRasterCache raster;
  struct Entry {
    // Weak, so that this map does not keep an image alive; once the last owner lets go, the sweep
    // at the end of DrawUi sees it expired.
    std::weak_ptr<const TextImage> image;
    TextureId texture;
  };
  std::unordered_map<const TextImage*, Entry> textures;
  std::vector<UiQuad> quads;
  // Solid quads waiting to go out together in one draw call.
  std::vector<ScreenQuad> solids;
};

namespace {
ScreenRect ClipOf(const UiQuad& q) {
  return {q.clip.min(), q.clip.max()};
}

// Where an image of `size` sits inside `rect` for an alignment.
Vec2 AlignedMin(const Rect& rect, Vec2 size, TextAnchor a) {
  // The anchors count row by row from the upper left: index 5 gives column 2 and row 1, so right
  // and middle. Y grows upwards here, which is why the upper row gets the largest y.
  const int index = static_cast<int>(a);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  const float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - size.x) * 0.5f
                                : rect.x + rect.width - size.x;
  const float y = row == 0   ? rect.y + rect.height - size.y
                  : row == 1 ? rect.y + (rect.height - size.y) * 0.5f
                             : rect.y;
  // Whole pixels keep the text sharp: an image 41 wide centred in a rect at x 10 and 100 wide
  // would start at 39.5, and starts at 39.
  return {std::floor(x), std::floor(y)};
}
}  // namespace

FrameRenderer::FrameRenderer(Renderer& renderer, std::string screenshotFolder)
    : renderer_(renderer),
      screenshotFolder_(std::move(screenshotFolder)),
      ui_(std::make_unique<UiState>(UiTextMeasure())) {
  ScreenCapture::SetEnabled(true);
}

FrameRenderer::~FrameRenderer() {
  // The textures are freed through the renderer, so it has to outlive this object.
  for (auto& [image, entry] : ui_->textures) renderer_.DestroyTexture(entry.texture);
  ScreenCapture::SetEnabled(false);
}

void FrameRenderer::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  DrawScene();
  DrawEffects();
  DrawUi();
  renderer_.EndFrame();
  // Taken after the frame has ended, so the picture has the UI in it too.
  for (const std::string& name : ScreenCapture::TakeRequests()) {
    renderer_.CaptureScreenshot(screenshotFolder_, name);
  }
}

void FrameRenderer::DrawScene() {
  // Without a main camera or light the default parameters are used, and the frame still begins, as
  // the later passes need it.
  CameraParams camera;
  if (Camera* main = Camera::main()) camera = main->Params();
  LightParams light;
  if (Light* sun = Light::main()) light = sun->Params();
  renderer_.BeginFrame(camera, light);
  for (MeshRenderer* mesh : MeshRenderer::All()) {
    if (!mesh->isActiveAndEnabled()) continue;
    renderer_.DrawMesh(mesh->mesh, mesh->transform().localToWorldMatrix(), mesh->color);
  }
}

void FrameRenderer::DrawEffects() {
  EffectsSystem* effects = EffectsSystem::Find();
  if (effects == nullptr) return;
  sprites_.clear();
  for (ParticleSystem* system : effects->ParticleSystems()) {
    for (const Particle& p : system->Particles())
      sprites_.push_back({p.position, p.size, p.colour});
  }
  // The particles of all systems go out in one call.
  if (!sprites_.empty()) renderer_.DrawParticles(sprites_);
  for (TrailRenderer* trail : effects->Trails()) {
    const TrailHistory& history = trail->History();
    // A ribbon needs two points to have a length.
    if (history.PointCount() < 2) continue;
    ribbon_.clear();
    for (int i = 0; i < history.PointCount(); ++i) ribbon_.push_back(history.Point(i).position);
    // Width and colour are sampled once, at 0, and hold for the whole ribbon.
    renderer_.DrawRibbon(ribbon_, history.WidthAt(0.0f), history.ColourAt(0.0f), true);
  }
}

void FrameRenderer::DrawUi() {
  UiSystem* ui = FindUiSystem();
  if (ui == nullptr) return;
  UiState& st = *ui_;
  st.quads.clear();
  ui->BuildDrawList(st.quads);
  // Solids are batched, but must be drawn before a text that follows them in the list, or they
  // would cover it. Solid, solid, text, solid becomes one batch of two, the text, then a batch of
  // one.
  auto flushSolids = [&] {
    if (st.solids.empty()) return;
    renderer_.DrawUiQuads(st.solids);
    st.solids.clear();
  };
  for (const UiQuad& q : st.quads) {
    if (q.kind == UiQuadKind::Solid) {
      st.solids.push_back({q.rect.min(), q.rect.max(), q.color, ClipOf(q)});
      continue;
    }
    // Skipped before the flush, so an empty label does not split a batch.
    if (q.text.empty() || q.fontSize < 1) continue;
    flushSolids();
    TextStyle style;
    // Rounds to the nearest whole size: 23.5 becomes 24.
    style.size = static_cast<int>(q.fontSize + 0.5f);
    style.bold = q.bold;
    // Channels are expected in 0 to 1 and are cut, not rounded: 0.5 becomes 127.
    style.color = {static_cast<uint8_t>(q.color.r * 255), static_cast<uint8_t>(q.color.g * 255),
                   static_cast<uint8_t>(q.color.b * 255), static_cast<uint8_t>(q.color.a * 255)};
    std::shared_ptr<const TextImage> image = q.kind == UiQuadKind::RichText
                                                 ? st.raster.RichText(q.text, style)
                                                 : st.raster.Text(q.text, style);
    if (image == nullptr || image->width == 0 || image->height == 0) continue;
    // Found by address, so a label whose image comes from the cache again is not uploaded again.
    auto it = st.textures.find(image.get());
    if (it == st.textures.end()) {
      const TextureId texture =
          renderer_.CreateTexture(image->width, image->height, image->rgba.data());
      it = st.textures.emplace(image.get(), UiState::Entry{image, texture}).first;
    }
    const Vec2 size(image->width, image->height);
    const Vec2 min = AlignedMin(q.rect, size, q.alignment);
    // Colour is baked into the image; the tint only carries the label's alpha.
    renderer_.DrawUiTexture(
        {it->second.texture, min, min + size, Vec4(1), {0, 0}, {1, 1}, ClipOf(q)});
  }
  flushSolids();
  // Runs after the drawing, when the loop's own shared pointers are gone and no longer hold an
  // image. Erase returns the next entry, so only the other branch advances.
  for (auto it = st.textures.begin(); it != st.textures.end();) {
    if (it->second.image.expired()) {
      renderer_.DestroyTexture(it->second.texture);
      it = st.textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace swell
