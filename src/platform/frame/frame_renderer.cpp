#include "platform/frame/frame_renderer.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/core/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/fx/effects_system.h"
#include "platform/fx/foam_ring.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/image_file.h"
#include "platform/render/scene_components.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/ui_quad.h"
#include "platform/ui/ui_system.h"

namespace swell {

// The UI pass draws every quad from one atlas texture (labels and a white
// corner for flat colours), so the canvas goes out in as few batches as its
// clip rectangles allow.
struct FrameRenderer::UiState {
  UiState(std::unique_ptr<LabelImages> prepared, Renderer& renderer)
      : labels(prepared != nullptr
                   ? std::move(prepared)
                   : std::make_unique<LabelImages>(UiTextMeasure(), TextAtlas::kSize)),
        atlas(renderer) {}
  std::unique_ptr<LabelImages> labels;
  TextAtlas atlas;
  std::vector<UiQuad> quads;
  std::vector<std::shared_ptr<const TextImage>> images;  // per quad; null for flat ones
  std::vector<float> drawScales;                         // per quad, its picture's scale
  std::vector<TextAtlas::Region> regions;                // per quad, where its label sits
  std::vector<char> placed;                              // per quad, whether it has one
  // Pictures of sprites by image path, read once; null when the file cannot be read.
  // Looked up by the quads' own path views, so a frame makes no strings.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::shared_ptr<const TextImage>, PathHash, std::equal_to<>>
      sprites;

  const std::shared_ptr<const TextImage>& SpriteImage(std::string_view path);
};

const std::shared_ptr<const TextImage>& FrameRenderer::UiState::SpriteImage(std::string_view path) {
  auto it = sprites.find(path);
  if (it != sprites.end()) return it->second;
  std::shared_ptr<TextImage> image;
  std::string error;
  if (auto pixels = ReadImageFile(Engine::Current().assets().FullPath(path), &error)) {
    image = std::make_shared<TextImage>();
    image->width = pixels->width;
    image->height = pixels->height;
    image->rgba = std::move(pixels->rgba);
  } else {
    Log::Warning("The sprite picture cannot be read (" + error + "); it shows as its colour.");
  }
  return sprites.emplace(std::string(path), std::move(image)).first->second;
}

namespace {
ScreenRect ClipOf(const UiQuad& q) {
  return {q.clip.min(), q.clip.max()};
}

// Where an image of `size` sits inside `rect` for an alignment.
Vec2 AlignedMin(const Rect& rect, Vec2 size, TextAnchor a) {
  const int index = static_cast<int>(a);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  const float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - size.x) * 0.5f
                                : rect.x + rect.width - size.x;
  const float y = row == 0   ? rect.y + rect.height - size.y
                  : row == 1 ? rect.y + (rect.height - size.y) * 0.5f
                             : rect.y;
  return {std::floor(x), std::floor(y)};
}
}  // namespace

FrameRenderer::FrameRenderer(Renderer& renderer, std::string screenshotFolder,
                             std::unique_ptr<LabelImages> labels)
    : renderer_(renderer),
      screenshotFolder_(std::move(screenshotFolder)),
      ui_(std::make_unique<UiState>(std::move(labels), renderer)) {
  ScreenCapture::SetEnabled(true);
}

FrameRenderer::~FrameRenderer() {
  ScreenCapture::SetEnabled(false);
}

void FrameRenderer::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  DrawScene();
  DrawEffects();
  DrawUi();
  renderer_.EndFrame();
  for (const std::string& name : ScreenCapture::TakeRequests()) {
    renderer_.CaptureScreenshot(screenshotFolder_, name);
  }
}

void FrameRenderer::DrawScene() {
  CameraParams camera;
  if (Camera* main = Camera::main()) camera = main->Params();
  LightParams light;
  bool sun = true;
  for (Light* each : Light::All()) {
    if (!each->isActiveAndEnabled()) continue;
    const LightParams params = each->Params();
    if (sun) {
      light = params;
      sun = false;
    } else if (params.intensity > 0) {
      light.AddFill(params.direction, params.colour * params.intensity);
    }
  }
  renderer_.BeginFrame(camera, light);
  for (MeshRenderer* mesh : MeshRenderer::All()) {
    if (!mesh->isActiveAndEnabled()) continue;
    renderer_.DrawMesh(mesh->mesh, mesh->transform().localToWorldMatrix(), mesh->color);
  }
}

void FrameRenderer::DrawEffects() {
  EffectsSystem* effects = FindSystem<EffectsSystem>();
  if (effects == nullptr) return;
  sprites_.clear();
  for (ParticleSystem* system : effects->ParticleSystems()) {
    for (const Particle& p : system->Particles())
      sprites_.push_back({p.position, p.size, p.colour});
  }
  for (FoamRing* foam : effects->Foams()) {
    if (!foam->isPlaying()) continue;
    const std::span<const Vec3> outline = foam->Outline();
    for (const FoamRingShape& ring : foam->Rings()) {
      renderer_.DrawFlatRibbon(
          outline.subspan(static_cast<size_t>(ring.first), static_cast<size_t>(ring.count)),
          Vec3(0, 1, 0), ring.width, ring.colour);
    }
    for (const Particle& p : foam->Bubbles()) sprites_.push_back({p.position, p.size, p.colour});
  }
  if (!sprites_.empty()) renderer_.DrawParticles(sprites_);
  for (TrailRenderer* trail : effects->Trails()) {
    const TrailHistory& history = trail->History();
    if (history.PointCount() < 2) continue;
    ribbon_.clear();
    for (int i = 0; i < history.PointCount(); ++i) ribbon_.push_back(history.Point(i).position);
    renderer_.DrawRibbon(ribbon_, history.WidthAt(0.0f), history.ColourAt(0.0f), true);
  }
}

void FrameRenderer::DrawUi() {
  UiSystem* ui = FindSystem<UiSystem>();
  if (ui == nullptr) return;
  UiState& st = *ui_;
  st.quads.clear();
  ui->BuildDrawList(st.quads);
  st.images.assign(st.quads.size(), nullptr);
  st.drawScales.assign(st.quads.size(), 1.0f);
  for (size_t i = 0; i < st.quads.size(); ++i) {
    const UiQuad& q = st.quads[i];
    if (q.kind == UiQuadKind::Solid) {
      if (!q.texture.empty()) st.images[i] = st.SpriteImage(q.texture);
      continue;
    }
    st.images[i] = st.labels->Of(q, st.drawScales[i]);
  }
  // Place every label before drawing: if the page starts over or its texture
  // grows on the way, place them all again so no quad points at a wiped or
  // moved region (growing twice and starting over once is the most a frame sees).
  std::vector<TextAtlas::Region>& regions = st.regions;
  std::vector<char>& placed = st.placed;
  regions.resize(st.quads.size());
  placed.assign(st.quads.size(), 0);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const uint64_t changes = st.atlas.changes();
    for (size_t i = 0; i < st.quads.size(); ++i) {
      const auto& image = st.images[i];
      placed[i] = image != nullptr && image->width > 0 && image->height > 0 &&
                  st.atlas.Place(image, regions[i]);
    }
    if (st.atlas.changes() == changes) break;
  }
  st.atlas.Upload();
  st.labels->EndFrame();
  const TextAtlas::Region white = st.atlas.White();
  for (size_t i = 0; i < st.quads.size(); ++i) {
    const UiQuad& q = st.quads[i];
    if (q.kind == UiQuadKind::Solid) {
      // Fully transparent images (click blockers) only cost fill in a software renderer.
      if (q.color.a <= 0) continue;
      // A sprite's picture fills the rectangle, tinted by the image's colour.
      const TextAtlas::Region& region = placed[i] ? regions[i] : white;
      renderer_.DrawUiTexture({st.atlas.texture(), q.rect.min(), q.rect.max(), q.color,
                               region.uvMin, region.uvMax, ClipOf(q), q.cornerRadius});
      continue;
    }
    if (!placed[i]) continue;
    const Vec2 size = Vec2(st.images[i]->width, st.images[i]->height) * st.drawScales[i];
    const Vec2 min = AlignedMin(q.rect, size, q.alignment);
    // Colour is baked into the label's image.
    renderer_.DrawUiTexture({st.atlas.texture(), min, min + size, Vec4(1), regions[i].uvMin,
                             regions[i].uvMax, ClipOf(q)});
  }
}

}  // namespace swell
