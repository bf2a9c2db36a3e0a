/*
 * Gathers a frame's draw calls in CPU lists and turns them into GL work at its end. BeginFrame
 * fixes the camera, light and viewport and empties the lists; the Draw calls then append meshes,
 * particles, ribbons and interface quads without touching GL. EndFrame binds the target, clears
 * it, draws sky, meshes, transparent things and interface in that order, and writes any
 * screenshots asked for. The lists, GL objects and statistics live in Impl, which the passes
 * share, and some GL state set by one pass is relied on by the next.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh_batch.h"
#include "platform/render/shaders.h"
#include "platform/render/window.h"

// Sections: GPU-side records, set-up (programs, meshes, target), the draw
// list calls, EndFrame's passes, pixels and textures.

namespace swell {
namespace {

// One particle as the GPU reads it: centreSize holds the centre in xyz and the size in w. Init
// describes this layout to GL, so a change here needs one there.
struct ParticleInstance {
  Vec4 centreSize;
  Vec4 colour;
};

// A world-space ribbon vertex. Alpha is interpolated between vertices, which is how ribbons fade
// along and across their length.
struct UnlitVertex {
  Vec3 position;
  Vec4 colour;
};

// Positions are in pixels with y running up. The half size and radius are equal at a quad's
// corners, so interpolation leaves them constant, while the first two parts of `shape` vary across
// the quad.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Vec4 colour;
  // Position from the quad's centre and the quad's half size, then the corner
  // radius, all in pixels: the fragment shader rounds the corners from them.
  Vec4 shape;
  float radius;
};

// A run of `ui` drawn by one call. `first` and `count` are in vertices, not quads: two merged
// quads have a count of 12.
struct UiBatch {
  GLuint texture;
  ScreenRect clip;
  GLsizei first;
  GLsizei count;
};

// Each program's uniform locations, looked up once when it is built: a lookup
// is a search by name in the driver, not something to do every frame.
struct MeshUniforms {
  GLint viewProjection, cameraPosition, toLight, lightColour, skyColour, groundColour, rimStrength,
      lightCount, skyTopColour, horizonColour, fog;
  static MeshUniforms Of(GLuint program) {
    // A name the linked program does not use gives -1, and glUniform calls ignore that location,
    // so a shader may drop a uniform without an error here.
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // Filled by position, so this order must follow the field declarations. The fields share one
    // type, and a swap would compile and send values to the wrong uniforms.
    return {
        at("u_viewProjection"), at("u_cameraPosition"), at("u_toLight"),     at("u_lightColour"),
        at("u_skyColour"),      at("u_groundColour"),   at("u_rimStrength"), at("u_lightCount"),
        at("u_skyTopColour"),   at("u_horizonColour"),  at("u_fog")};
  }
};

struct SkyUniforms {
  GLint inverseViewProjection, cameraPosition, skyTopColour, horizonColour;
  static SkyUniforms Of(GLuint program) {
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    return {at("u_inverseViewProjection"), at("u_cameraPosition"), at("u_skyTopColour"),
            at("u_horizonColour")};
  }
};

struct UnlitUniforms {
  GLint viewProjection;
  static UnlitUniforms Of(GLuint program) {
    return {glGetUniformLocation(program, "u_viewProjection")};
  }
};

struct ParticleUniforms {
  GLint viewProjection, cameraRight, cameraUp;
  static ParticleUniforms Of(GLuint program) {
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    return {at("u_viewProjection"), at("u_cameraRight"), at("u_cameraUp")};
  }
};

// Describes one attribute of the bound vertex array, read from the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound before the call. The vertex array remembers the buffer,
// and drawing later needs only the array. A divisor of 1 steps the attribute once per instance
// instead of once per vertex.
void FloatAttribute(GLuint location, GLint size, GLsizei stride, size_t offset, bool perInstance) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

// Uploads a whole array into a stream buffer, replacing its storage so the
// driver need not wait for last frame's draws.
template <typename T>
void Upload(GLuint buffer, const std::vector<T>& data) {
  // This binding is not part of a vertex array's state, so the attributes set up in Init keep
  // their buffers.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               GL_STREAM_DRAW);
}

// A program built on its first draw. Particles and ribbons are not on the
// title screen, and each program costs 2-3 ms to build in software GL: the
// window's first frame does not wait for them.
template <class Uniforms>
struct LazyProgram {
  const char* name;
  const char* vertexBody;
  const char* fragmentBody;
  // Impl's destructor deletes the program; this struct does not free it.
  GLuint id = 0;
  bool failed = false;
  Uniforms uniforms{};

  // False (logged once) when the program does not build; its draws are skipped.
  bool Ready() {
    // Both outcomes are final: a built program is reused, and a failed one is not compiled again
    // on later frames.
    if (id != 0 || failed) return id != 0;
    std::string error;
    id = gl::BuildProgram(name, vertexBody, fragmentBody, &error);
    failed = id == 0;
    if (failed) {
      Log::Error("render: " + error + "; what it draws is left out");
    } else {
      uniforms = Uniforms::Of(id);
    }
    return !failed;
  }
};

}  // namespace

// The renderer's whole state. GL names start at 0, meaning not yet made, so an Impl whose Init
// stopped halfway can still be destroyed.
struct Renderer::Impl {
  // Held by reference: the window and its context must outlive the renderer, whose destructor
  // still makes GL calls.
  Window& window;
  GLuint meshProgram = 0, uiProgram = 0;
  LazyProgram<ParticleUniforms> particleProgram{"particle", shaders::kParticleVertex,
                                                shaders::kParticleFragment};
  LazyProgram<UnlitUniforms> unlitProgram{"unlit", shaders::kUnlitVertex, shaders::kColourFragment};
  LazyProgram<SkyUniforms> skyProgram{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
  MeshUniforms meshUniforms{};
  GLint uiScreenSize = -1;
  MeshBatch meshes;
  GLuint meshVao = 0, meshVertices = 0, meshIndices = 0;
  GLuint particleVao = 0, particleCorners = 0, particleInstances = 0;
  GLuint unlitVao = 0, unlitVertices = 0;
  GLuint skyVao = 0, skyCorners = 0;
  GLuint uiVao = 0, uiVertices = 0;
  // One white texel for quads without a picture, so they share the program and batches of textured
  // ones.
  GLuint whiteTexture = 0;
  // The framebuffer of a hidden window, resized with the drawable.
  GLuint framebuffer = 0, colourBuffer = 0, depthBuffer = 0;
  // The size the renderbuffers were last given. It starts at 0 x 0, which the viewport, at least 1
  // x 1, cannot equal, so the first use allocates them.
  Vec2Int framebufferSize{0, 0};

  CameraParams camera;
  LightParams light;
  Vec2Int viewport{1, 1};
  Mat4 viewProjection{1};
  std::vector<ParticleInstance> particles;
  // Separate triangles from both DrawRibbon and DrawFlatRibbon, drawn together in one call.
  std::vector<UnlitVertex> ribbons;
  std::vector<std::array<UnlitVertex, 2>> ribbonEdges;  // scratch: both edges at each point
  std::vector<UiVertex> ui;
  std::vector<UiBatch> uiBatches;
  // Emptied by EndFrame after writing and not by BeginFrame, so a request made between two frames
  // is kept for the next one.
  std::vector<std::filesystem::path> screenshots;
  // Reset when EndFrame starts, so until then it describes the previous frame.
  RenderStats stats;
  bool reportedGlError = false;

  explicit Impl(Window& w) : window(w) {}
  ~Impl();
  bool Init(std::string* error);
  void BindTarget();
  void DrawSky();
  void DrawMeshes(const Mat4& viewProjection);
  void DrawTransparent(const Mat4& viewProjection);
  void DrawUi();
  void AddUiQuad(GLuint texture, const ScreenRect& clip, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                 Vec4 colour, float radius);
};

// --- Set-up -------------------------------------------------------------

bool Renderer::Impl::Init(std::string* error) {
  // These two programs are required: if either fails, Create returns nothing. A lazy program that
  // fails only loses its own draws.
  meshProgram = gl::BuildProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
  if (meshProgram == 0) return false;
  uiProgram = gl::BuildProgram("ui", shaders::kUiVertex, shaders::kUiFragment, error);
  if (uiProgram == 0) return false;

  meshUniforms = MeshUniforms::Of(meshProgram);
  uiScreenSize = glGetUniformLocation(uiProgram, "u_screenSize");

  glGenVertexArrays(1, &meshVao);
  glBindVertexArray(meshVao);
  glGenBuffers(1, &meshVertices);
  glBindBuffer(GL_ARRAY_BUFFER, meshVertices);
  FloatAttribute(0, 3, sizeof(BatchVertex), offsetof(BatchVertex, position), false);
  FloatAttribute(1, 3, sizeof(BatchVertex), offsetof(BatchVertex, normal), false);
  // The packed colour is read as four bytes, which GL_TRUE scales to 0..1: 128 arrives as about
  // 0.502. FloatAttribute would hand over floats, so it is not used here.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                        reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
  glGenBuffers(1, &meshIndices);
  // The index buffer binding is stored in the bound vertex array, so this has to happen while
  // meshVao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices);

  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  // In triangle strip order: the first three corners make one triangle and the last three the
  // other. The instances share these four corners.
  const std::array<Vec2, 4> corners = {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f),
                                       Vec2(0.5f, 0.5f)};
  glGenBuffers(1, &particleCorners);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 2, sizeof(Vec2), 0, false);
  glGenBuffers(1, &particleInstances);
  // The attributes from here on read the instance buffer, while attribute 0 keeps the corner
  // buffer that was bound when it was set.
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
  FloatAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, centreSize), true);
  FloatAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, colour), true);

  glGenVertexArrays(1, &unlitVao);
  glBindVertexArray(unlitVao);
  glGenBuffers(1, &unlitVertices);
  glBindBuffer(GL_ARRAY_BUFFER, unlitVertices);
  FloatAttribute(0, 3, sizeof(UnlitVertex), offsetof(UnlitVertex, position), false);
  FloatAttribute(1, 4, sizeof(UnlitVertex), offsetof(UnlitVertex, colour), false);

  // One triangle over the whole screen (its corners past the screen's edges).
  glGenVertexArrays(1, &skyVao);
  glBindVertexArray(skyVao);
  // The long side lies on x + y = 2, which touches the screen's corner (1, 1), so the whole -1..1
  // square is covered.
  const std::array<Vec2, 3> screen = {Vec2(-1, -1), Vec2(3, -1), Vec2(-1, 3)};
  glGenBuffers(1, &skyCorners);
  glBindBuffer(GL_ARRAY_BUFFER, skyCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(screen), screen.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 2, sizeof(Vec2), 0, false);

  glGenVertexArrays(1, &uiVao);
  glBindVertexArray(uiVao);
  glGenBuffers(1, &uiVertices);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
  FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position), false);
  FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv), false);
  FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, colour), false);
  FloatAttribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, shape), false);
  FloatAttribute(4, 1, sizeof(UiVertex), offsetof(UiVertex, radius), false);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete. This one needs a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // A sampler uniform holds a texture unit, not a texture: 0 matches the GL_TEXTURE0 that DrawUi
  // makes active. The program must be in use to set it, and it keeps the value, so once is enough.
  glUseProgram(uiProgram);
  glUniform1i(glGetUniformLocation(uiProgram, "u_texture"), 0);
  glUseProgram(0);

  // GL holds an error until it is read, so one query covers the calls above.
  if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
    if (error != nullptr) *error = "GL error " + std::to_string(problem) + " while setting up";
    return false;
  }
  return true;
}

// Also runs after a failed Init, when some names are still 0; the glDelete calls skip those. The
// GL context must be current.
Renderer::Impl::~Impl() {
  const GLuint buffers[] = {meshVertices,  meshIndices, particleCorners, particleInstances,
                            unlitVertices, skyCorners,  uiVertices};
  glDeleteBuffers(7, buffers);
  const GLuint arrays[] = {meshVao, particleVao, unlitVao, skyVao, uiVao};
  glDeleteVertexArrays(5, arrays);
  glDeleteTextures(1, &whiteTexture);
  glDeleteFramebuffers(1, &framebuffer);
  const GLuint renderbuffers[] = {colourBuffer, depthBuffer};
  glDeleteRenderbuffers(2, renderbuffers);
  for (GLuint program :
       {meshProgram, particleProgram.id, unlitProgram.id, skyProgram.id, uiProgram}) {
    glDeleteProgram(program);
  }
}

// Sends the frame to the window, or to renderbuffers of our own when the window is hidden, since
// GL does not promise the pixels of a window that is not shown.
void Renderer::Impl::BindTarget() {
  if (!window.IsHidden()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (framebuffer == 0) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colourBuffer);
    glGenRenderbuffers(1, &depthBuffer);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The attachments stay with the framebuffer object, so with an unchanged size the bind above is
  // enough.
  if (framebufferSize == viewport) return;
  framebufferSize = viewport;
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewport.x, viewport.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, viewport.x, viewport.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("The offscreen framebuffer is incomplete; frames will be empty");
  }
}

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string* error) {
  // Init's GL calls need a current context. If Init fails, `impl` is destroyed on return and frees
  // whatever had been made.
  window.MakeCurrent();
  auto impl = std::make_unique<Impl>(window);
  if (!impl->Init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because deleting Impl needs its full definition.
Renderer::~Renderer() = default;

// --- The draw list ------------------------------------------------------

void Renderer::BeginFrame(const CameraParams& camera, const LightParams& light) {
  Impl& r = *impl_;
  r.camera = camera;
  r.light = light;
  const Vec2Int size = r.window.DrawableSize();
  // A drawable of zero size counts as 1 x 1, so the offscreen buffers have storage and the aspect
  // ratio does not divide by zero.
  r.viewport = {std::max(size.x, 1), std::max(size.y, 1)};
  r.viewProjection = ViewProjection(camera, Vec2(r.viewport));
  // The same camera and viewport as the matrix above, so that culling agrees with what is drawn.
  r.meshes.Begin(camera, Vec2(r.viewport));
  // Clearing keeps the vectors' capacity, so a steady scene soon stops allocating.
  r.particles.clear();
  r.ribbons.clear();
  r.ui.clear();
  r.uiBatches.clear();
}

void Renderer::DrawMesh(MeshKind kind, const Mat4& model, Vec4 colour) {
  // The batch culls and transforms at once with BeginFrame's camera, so BeginFrame must come
  // first. A rejected mesh needs no handling here: the batch counts it for the statistics.
  impl_->meshes.Add(kind, model, colour);
}

// Particles keep the order they are given in, with no sorting by depth, and blend over one another
// in that order.
void Renderer::DrawParticles(std::span<const ParticleSprite> particles) {
  for (const ParticleSprite& p : particles) {
    impl_->particles.push_back({Vec4(p.position, p.size), p.colour});
  }
}

// Builds a strip that turns its width to the camera: the side at a point is perpendicular to both
// the line and the direction to the camera. The points run from tail to head. Each segment adds
// six vertices, so 5 points give 24; fewer than two points draw nothing.
void Renderer::DrawRibbon(std::span<const Vec3> points, float width, Vec4 colour, bool fadeToTail) {
  if (points.size() < 2) return;
  Impl& r = *impl_;
  const size_t n = points.size();
  // Serves the first points if they give no side of their own, for instance when they coincide.
  Vec3 lastSide = CameraRight(r.camera) * (width * 0.5f);
  auto& edges = r.ribbonEdges;
  edges.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Runs from the previous point to the next, which averages the direction at a bend. At the
    // ends the index is held in range, leaving the one neighbouring segment.
    const Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    const Vec3 side = glm::cross(tangent, r.camera.position - points[i]);
    // Keep the previous side where the strip points straight at the camera.
    if (glm::length(side) > 1e-6f) lastSide = glm::normalize(side) * (width * 0.5f);
    Vec4 c = colour;
    // Five points get the factors 0, 0.25, 0.5, 0.75 and 1. The check at the top keeps n - 1 above
    // zero.
    if (fadeToTail) c.a *= static_cast<float>(i) / static_cast<float>(n - 1);
    edges[i] = {UnlitVertex{points[i] - lastSide, c}, UnlitVertex{points[i] + lastSide, c}};
  }
  // Neighbouring segments use the same pair of edge vertices, so no gap opens at a bend.
  for (size_t i = 0; i + 1 < n; ++i) {
    const auto& a = edges[i];
    const auto& b = edges[i + 1];
    r.ribbons.insert(r.ribbons.end(), {a[0], a[1], b[1], a[0], b[1], b[0]});
  }
}

// Lays a strip flat in the plane across `normal`, whatever the camera does, with soft edges. Each
// point becomes a row of four vertices and each pair of rows three quads, so a segment adds 18
// vertices.
void Renderer::DrawFlatRibbon(std::span<const Vec3> points, Vec3 normal, float width, Vec4 colour) {
  if (points.size() < 2) return;
  Impl& r = *impl_;
  const size_t n = points.size();
  // A loop is recognised by its last point exactly repeating the first: a square is passed as five
  // points.
  const bool loop = n > 2 && points[0] == points[n - 1];
  // Across the strip: its soft outer edge, the inner edge of the full colour, and the same on the
  // other side.
  constexpr std::array<float, 4> kAcross{-0.5f, -0.25f, 0.25f, 0.5f};
  // The edge keeps the colour and loses only alpha; fading towards transparent black would darken
  // it.
  Vec4 clear = colour;
  clear.a = 0;
  // A zero normal cannot be normalised and becomes +y. The axis crossed with `up` below changes
  // from x to y when `up` lies close to x, as nearly parallel vectors would leave no usable side.
  const Vec3 up = glm::length(normal) > 0 ? glm::normalize(normal) : Vec3(0, 1, 0);
  // Kept where the strip doubles back on itself (no tangent there).
  Vec3 lastSide =
      glm::normalize(glm::cross(std::abs(up.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), up));
  // Makes the row at point i. It updates `lastSide`, which later rows may fall back on, so the
  // rows must be made in order.
  auto rows = [&](size_t i) {
    // In a loop the neighbours wrap past the repeated point. With n = 5, rows 0 and 4 both use
    // points 3 and 1, so they get the same side and the seam closes.
    const size_t before = i > 0 ? i - 1 : (loop ? n - 2 : 0);
    const size_t after = i + 1 < n ? i + 1 : (loop ? 1 : n - 1);
    const Vec3 side = glm::cross(points[after] - points[before], up);
    if (glm::length(side) > 1e-6f) lastSide = glm::normalize(side);
    std::array<UnlitVertex, 4> row;
    for (size_t k = 0; k < row.size(); ++k) {
      // A width of 2 puts the row at -1, -0.5, 0.5 and 1 from the line: the middle half has the
      // full colour and each outer quarter fades out.
      row[k] = {points[i] + lastSide * (kAcross[k] * width), k == 0 || k == 3 ? clear : colour};
    }
    return row;
  };
  std::array<UnlitVertex, 4> a = rows(0);
  for (size_t i = 1; i < n; ++i) {
    const std::array<UnlitVertex, 4> b = rows(i);
    for (size_t k = 0; k + 1 < a.size(); ++k) {
      r.ribbons.insert(r.ribbons.end(), {a[k], a[k + 1], b[k + 1], a[k], b[k + 1], b[k]});
    }
    a = b;
  }
}

// Appends a quad as two triangles and extends the last batch where it can. The vertices are in
// screen pixels, and `clip` is applied later, in DrawUi.
void Renderer::Impl::AddUiQuad(GLuint texture, const ScreenRect& clip, Vec2 min, Vec2 max,
                               Vec2 uvMin, Vec2 uvMax, Vec4 colour, float radius) {
  const Vec2 half = (max - min) * 0.5f;
  // A larger radius would make opposite corners overlap: a 40 x 20 quad asked for 15 gets 10.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // The image's top row (uvMin.y) goes to the quad's top edge (max.y).
  const UiVertex bottomLeft{
      {min.x, min.y}, {uvMin.x, uvMax.y}, colour, {-half.x, -half.y, half.x, half.y}, radius};
  const UiVertex bottomRight{
      {max.x, min.y}, {uvMax.x, uvMax.y}, colour, {half.x, -half.y, half.x, half.y}, radius};
  const UiVertex topLeft{
      {min.x, max.y}, {uvMin.x, uvMin.y}, colour, {-half.x, half.y, half.x, half.y}, radius};
  const UiVertex topRight{
      {max.x, max.y}, {uvMax.x, uvMin.y}, colour, {half.x, half.y, half.x, half.y}, radius};
  const auto first = static_cast<GLsizei>(ui.size());
  ui.insert(ui.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
  // Only the last batch may grow, because quads must be drawn in the order they were added.
  // Textures A, B, A give three batches.
  if (!uiBatches.empty() && uiBatches.back().texture == texture && uiBatches.back().clip == clip) {
    uiBatches.back().count += 6;
  } else {
    uiBatches.push_back({texture, clip, first, 6});
  }
}

void Renderer::DrawUiQuads(std::span<const ScreenQuad> quads) {
  for (const ScreenQuad& q : quads) {
    // The shared white texel lets consecutive quads with the same clip fall into one draw call.
    impl_->AddUiQuad(impl_->whiteTexture, q.clip, q.min, q.max, {0, 0}, {1, 1}, q.colour, 0);
  }
}

void Renderer::DrawUiTexture(const ScreenTexturedQuad& q) {
  // An id of 0 means no picture. Such quads can merge with the batches of DrawUiQuads.
  const GLuint texture = q.texture != 0 ? q.texture : impl_->whiteTexture;
  impl_->AddUiQuad(texture, q.clip, q.min, q.max, q.uvMin, q.uvMax, q.tint, q.cornerRadius);
}

// --- EndFrame's passes --------------------------------------------------

void Renderer::Impl::DrawSky() {
  // HasSky is asked first, so a camera without a sky does not cause the program to be built.
  if (!camera.HasSky() || !skyProgram.Ready()) return;
  // The sky neither tests nor writes depth, so anything drawn later covers it whatever its
  // distance. Blending has to be turned off too, as the last frame's interface pass leaves it on.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram.id);
  const SkyUniforms& uniforms = skyProgram.uniforms;
  // Maps screen positions back into the world, undoing the matrix the meshes are drawn with.
  const Mat4 inverse = glm::inverse(viewProjection);
  const Vec3 top = camera.SkyTopColour(), horizon = camera.HorizonColour();
  glUniformMatrix4fv(uniforms.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
  glUniform3fv(uniforms.cameraPosition, 1, &camera.position[0]);
  glUniform3fv(uniforms.skyTopColour, 1, &top[0]);
  glUniform3fv(uniforms.horizonColour, 1, &horizon[0]);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
}

// Draws the whole batch with one indexed call. Its vertices are already in world space, so no
// matrix per mesh is needed.
void Renderer::Impl::DrawMeshes(const Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // Our meshes face outward by cross(b - a, c - a) in a left-handed world,
  // which the z flip of the view matrix turns into clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(meshProgram);
  glUniformMatrix4fv(meshUniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(meshUniforms.cameraPosition, 1, &camera.position[0]);
  // Lights are given by the way they travel, and the shader receives the opposite: travel (0, -2,
  // 0) becomes (0, 1, 0). A zero direction counts as light from straight above.
  auto towards = [](Vec3 travel) {
    return glm::length(travel) > 0 ? -glm::normalize(travel) : Vec3(0, 1, 0);
  };
  // Slot 0 is the main light and the fills follow. Slots past the fill count are left unset, so
  // the uploads below must stop at 1 + fills.
  std::array<Vec3, 1 + LightParams::kMaxFills> toLight, lightColour;
  toLight[0] = towards(light.direction);
  lightColour[0] = light.colour * light.intensity;
  // Keeps a bad count from running past the fixed arrays.
  const int fills = std::clamp(light.fillCount, 0, LightParams::kMaxFills);
  for (int i = 0; i < fills; ++i) {
    toLight[i + 1] = towards(light.fills[i].direction);
    lightColour[i + 1] = light.fills[i].colour;
  }
  glUniform1i(meshUniforms.lightCount, 1 + fills);
  glUniform3fv(meshUniforms.toLight, 1 + fills, &toLight[0][0]);
  glUniform3fv(meshUniforms.lightColour, 1 + fills, &lightColour[0][0]);
  glUniform3fv(meshUniforms.skyColour, 1, &light.skyColour[0]);
  glUniform3fv(meshUniforms.groundColour, 1, &light.groundColour[0]);
  glUniform1f(meshUniforms.rimStrength, light.rimStrength);
  // Far meshes fade into the sky behind them (the clear colour without a sky).
  const Vec3 top = camera.SkyTopColour(), horizon = camera.HorizonColour();
  glUniform3fv(meshUniforms.skyTopColour, 1, &top[0]);
  glUniform3fv(meshUniforms.horizonColour, 1, &horizon[0]);
  // Start distance and inverse range, which saves a division per pixel. A fog from 50 to 150 gives
  // (50, 0.01), and (100 - 50) * 0.01 is 0.5 halfway; a scale of 0 gives no fog at any distance.
  const Vec2 fog =
      camera.HasFog() ? Vec2(camera.fogStart, 1 / (camera.fogEnd - camera.fogStart)) : Vec2(0, 0);
  glUniform2fv(meshUniforms.fog, 1, &fog[0]);
  const auto& vertices = meshes.Vertices();
  const auto& indices = meshes.Indices();
  stats.meshInstances = meshes.AddedMeshes();
  stats.culledMeshes = meshes.CulledMeshes();
  stats.meshTriangles = static_cast<int>(indices.size() / 3);
  stats.meshVertices = static_cast<int>(vertices.size());
  // Comes after the statistics, so a frame with everything culled still reports its counts, and
  // after the state changes, because DrawTransparent needs the depth test turned on above.
  if (indices.empty()) return;
  glBindVertexArray(meshVao);
  Upload(meshVertices, vertices);
  // Must follow the bind of meshVao, or it would replace the index buffer of another vertex array.
  // The null pointer in the draw call then means offset 0 in this buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
}

// Draws ribbons, then particles, against the depth the meshes left. It does not turn the depth
// test on itself, so DrawMeshes has to run first.
void Renderer::Impl::DrawTransparent(const Mat4& viewProjection) {
  if (ribbons.empty() && particles.empty()) return;
  glEnable(GL_BLEND);
  // Colour blends by the source's alpha; the frame's own alpha only grows, so
  // an opaque clear stays opaque in screenshots.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Still tested but not written: a ribbon or particle hides behind a mesh without cutting holes
  // in those drawn after it.
  glDepthMask(GL_FALSE);
  // A ribbon's winding depends on the side it is seen from, so culling would make parts of it
  // vanish.
  glDisable(GL_CULL_FACE);
  if (!ribbons.empty() && unlitProgram.Ready()) {
    glUseProgram(unlitProgram.id);
    glUniformMatrix4fv(unlitProgram.uniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(unlitVao);
    Upload(unlitVertices, ribbons);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbons.size()));
    ++stats.drawCalls;
  }
  if (!particles.empty() && particleProgram.Ready()) {
    glUseProgram(particleProgram.id);
    const ParticleUniforms& uniforms = particleProgram.uniforms;
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    const Vec3 right = CameraRight(camera), up = CameraUp(camera);
    glUniform3fv(uniforms.cameraRight, 1, &right[0]);
    glUniform3fv(uniforms.cameraUp, 1, &up[0]);
    glBindVertexArray(particleVao);
    Upload(particleInstances, particles);
    // Four strip corners per instance, with the instance attributes stepping once per particle.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    ++stats.drawCalls;
    stats.particles = static_cast<int>(particles.size());
  }
  glDepthMask(GL_TRUE);
}

// Draws the interface over the finished scene, without depth, so later quads cover earlier ones.
// The vertices are uploaded once and each batch draws its own range.
void Renderer::Impl::DrawUi() {
  if (ui.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram);
  glUniform2f(uiScreenSize, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glBindVertexArray(uiVao);
  Upload(uiVertices, ui);
  glActiveTexture(GL_TEXTURE0);
  const Vec2 screen(viewport);
  for (const UiBatch& batch : uiBatches) {
    // The clip is widened to whole pixels and held to the screen: 10.4 to 20.2 becomes 10 to 21,
    // so partly covered pixels are kept.
    const Vec2 lo = glm::max(glm::floor(batch.clip.min), Vec2(0));
    const Vec2 hi = glm::min(glm::ceil(batch.clip.max), screen);
    // This also keeps negative sizes away from glScissor, which treats them as an error.
    if (hi.x <= lo.x || hi.y <= lo.y) continue;  // clipped away entirely
    if (lo == Vec2(0) && hi == screen) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      // The clip's y runs up from the bottom, as glScissor's does, so no flip is needed.
      glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                static_cast<GLsizei>(hi.x - lo.x), static_cast<GLsizei>(hi.y - lo.y));
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++stats.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  stats.uiQuads = static_cast<int>(ui.size() / 6);
}

void Renderer::EndFrame() {
  Impl& r = *impl_;
  r.stats = {};
  r.BindTarget();
  glViewport(0, 0, r.viewport.x, r.viewport.y);
  const Vec4 clear = r.camera.clearColour;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  // glClear obeys both the depth mask and the scissor box, so they are reset first; otherwise
  // parts of the last frame could remain.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The order matters: the sky ignores depth and would cover meshes drawn before it, transparent
  // things need the finished depth buffer, and the interface lies on top.
  r.DrawSky();
  r.DrawMeshes(r.viewProjection);
  r.DrawTransparent(r.viewProjection);
  r.DrawUi();
  glBindVertexArray(0);
  glUseProgram(0);
  // Hand the frame to the GL now: software GL rasterises on its own threads
  // while the game goes on with the next frame.
  glFlush();
  if (const GLenum problem = glGetError(); problem != GL_NO_ERROR && !r.reportedGlError) {
    r.reportedGlError = true;  // once: a broken frame repeats every frame
    Log::Error("OpenGL error " + std::to_string(problem) + " while drawing a frame");
  }

  // Read here, while the back buffer still holds the frame; its contents are undefined after a
  // swap. One read serves every queued path.
  if (!r.screenshots.empty()) {
    const PixelImage image = ReadPixels();
    for (const auto& path : r.screenshots) WritePng(path, image);
    r.screenshots.clear();
  }
}

// --- Pixels and textures ------------------------------------------------

PixelImage Renderer::ReadPixels() const {
  const Impl& r = *impl_;
  PixelImage image;
  image.width = r.viewport.x;
  image.height = r.viewport.y;
  // Widened before multiplying: 30000 x 20000 x 4 is 2.4 billion, more than an int holds.
  std::vector<uint8_t> bottomUp(static_cast<size_t>(image.width) * image.height * 4);
  const bool offscreen = r.window.IsHidden() && r.framebuffer != 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen ? r.framebuffer : 0);
  // The window's framebuffer is read from its back buffer, our own from its colour attachment;
  // neither name is valid for the other.
  glReadBuffer(offscreen ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // GL's first row is the bottom one and the image's is the top one. With a height of 3, rows 0,
    // 1, 2 are taken from rows 2, 1, 0.
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>((image.height - 1 - y) * row), row,
                image.rgba.begin() + static_cast<ptrdiff_t>(y * row));
  }
  return image;
}

// Only queues the path; the next EndFrame takes the picture and writes it. So true means the name
// was accepted, not that a file exists yet.
bool Renderer::CaptureScreenshot(const std::filesystem::path& folder, std::string_view name) {
  auto path = ResolveScreenshotPath(folder, name);
  if (!path) return false;
  impl_->screenshots.push_back(*path);
  return true;
}

void Renderer::Finish() {
  // Blocks until the GL has carried out everything sent so far, whereas the flush in EndFrame only
  // hands the work over.
  glFinish();
}

TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps the opposite edge from bleeding in when filtering at the border.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With a width or height of zero or less no storage is made, but the id is still returned and
  // can be given pixels later. The caller releases it with DestroyTexture.
  UpdateTexture(texture, width, height, rgba);
  return texture;
}

// Replaces the whole image, so the size may change while the id stays the same. The rows must be
// tightly packed, 4 bytes a pixel.
void Renderer::UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) {
  if (texture == 0 || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Overwrites full rows of existing storage, from row y on. `rgba` points at the first row to
// write, not at the start of the image. The rows must lie within the texture, or GL rejects the
// call and changes nothing.
void Renderer::UpdateTextureRows(TextureId texture, int width, int y, int rows,
                                 const uint8_t* rgba) {
  if (texture == 0 || width <= 0 || rows <= 0) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Renderer::DestroyTexture(TextureId texture) {
  // The white texel is shared and stays until the renderer goes. Queued quads hold only the id, so
  // a texture must live until the EndFrame that draws it.
  if (texture != 0 && texture != impl_->whiteTexture) glDeleteTextures(1, &texture);
}

Vec2Int Renderer::ViewportSize() const {
  // The size taken at the last BeginFrame, which may differ from the window's present size.
  return impl_->viewport;
}
const CameraParams& Renderer::Camera() const {
  // Refers to the renderer's own copy, which the next BeginFrame overwrites.
  return impl_->camera;
}
const RenderStats& Renderer::Stats() const {
  return impl_->stats;
}

}  // namespace swell
