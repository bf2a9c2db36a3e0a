/*
 * Draws small frames on an offscreen GL context and checks single pixels, colour centroids and
 * draw counts against expected values. The fixture makes the window first, then a renderer from
 * it, and sets a default camera and light, which a test adjusts before drawing. A frame goes
 * through BeginFrame, the draw calls and EndFrame; only then do ReadPixels and Stats describe it.
 * World and UI positions have y up while image rows run down, so many expectations convert with
 * 320 - y. The last two tests build their own windows, since they depend on whether a display is
 * present.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Pure colours let a single channel tell who drew a pixel: blue is the clear colour, while red and
// green belong to drawn shapes.
constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kGreen{0, 1, 0, 1};
constexpr Vec4 kBlue{0, 0, 1, 1};

// Channels run from 0 to 255 and are widened to int, so sums and differences between pixels are
// plain numbers.
struct Rgba {
  int r, g, b, a;
};

// Frames drawn by llvmpipe through SDL's offscreen (EGL) driver: no display needed.
class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 180;
    options.height = 320;
    options.hidden = true;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    window = Window::Create(options, &error);
    // A machine without a GL context skips the test, and its body does not run. Once the window
    // exists, a missing renderer is a real failure, hence the assertion below.
    if (!window) GTEST_SKIP() << "No GL context for offscreen rendering: " << error;
    renderer = Renderer::Create(*window, &error);
    ASSERT_NE(renderer, nullptr) << error;
    // Three units in front of the origin, so a mesh drawn with the identity matrix lands in the
    // middle of the frame, around pixel (90, 160).
    camera.position = {0, 0, -3};
    camera.clearColour = kBlue;
    light.direction = {0, 0, 1};  // from the camera, so faces seen head-on are fully lit
  }

  Rgba At(const PixelImage& image, int x, int yFromTop) const {
    // Four bytes per pixel, rows stored from the top: (90, 160) in a 180 wide image starts at byte
    // (160 * 180 + 90) * 4 = 115560. The caller must keep x and yFromTop inside the image.
    const size_t i = (static_cast<size_t>(yFromTop) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  }

  // Centre of the pixels where `match` holds, in image coordinates (y down).
  template <typename Match>
  Vec2 Centroid(const PixelImage& image, Match match) const {
    Vec2 sum(0);
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (match(At(image, x, y))) {
          sum += Vec2(x, y);
          ++count;
        }
      }
    }
    // No matching pixel gives (-1, -1) instead of a division by zero. That lies far from the
    // expected positions, so a shape that was not drawn fails the comparison.
    return count > 0 ? sum / static_cast<float>(count) : Vec2(-1);
  }

  // The renderer is declared after the window it was created from, so it is destroyed first, while
  // the window still exists.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  CameraParams camera;
  LightParams light;
};

TEST_F(OffscreenRender, RedCubeInTheCentreOnTheClearColour) {
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, Mat4(1), kRed);
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  ASSERT_EQ(image.width, 180);
  ASSERT_EQ(image.height, 320);
  // The thresholds leave room for shading on the cube, which need not come out at exactly 255, 0,
  // 0.
  const Rgba centre = At(image, 90, 160);
  EXPECT_GT(centre.r, 220);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  // The corner lies outside the cube and is never shaded, so the clear colour must come back
  // exactly.
  const Rgba corner = At(image, 0, 0);
  EXPECT_EQ(corner.r, 0);
  EXPECT_EQ(corner.g, 0);
  EXPECT_EQ(corner.b, 255);
  EXPECT_EQ(renderer->Stats().meshInstances, 1);
}

TEST_F(OffscreenRender, FrontFacesAreDrawnFromEverySide) {
  // With the winding wrong, culling would leave the unlit inside faces.
  const Vec3 sides[] = {{0, 0, -3}, {0, 0, 3},     {3, 0, 0},
                        {-3, 0, 0}, {0, 3, 0.01f}, {0, -3, 0.01f}};
  // The two vertical eyes sit at z = 0.01, not 0: looking exactly along the vertical axis would
  // leave the camera's roll undetermined.
  for (Vec3 eye : sides) {
    camera.position = eye;
    camera.rotation = LookRotation(-eye);
    // The light travels with the view, so the face towards the eye is fully lit from each side and
    // one threshold serves all six.
    light.direction = -eye;
    renderer->BeginFrame(camera, light);
    renderer->DrawMesh(MeshKind::Cube, Mat4(1), kRed);
    renderer->EndFrame();
    EXPECT_GT(At(renderer->ReadPixels(), 90, 160).r, 220) << eye.x << "," << eye.y << "," << eye.z;
  }
}

TEST_F(OffscreenRender, FillLightsAddToTheSunSoAFaceLitFromBehindStillShows) {
  // The sun shines on the cube's far side: the face towards the camera gets ambient light only.
  light.direction = {0, 0, -1};
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, Mat4(1), kRed);
  renderer->EndFrame();
  const int unlit = At(renderer->ReadPixels(), 90, 160).r;
  // A fill light travelling the way the camera looks lights that face.
  light.AddFill({0, 0, 1}, {0.6f, 0.6f, 0.6f});
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, Mat4(1), kRed);
  renderer->EndFrame();
  const int filled = At(renderer->ReadPixels(), 90, 160).r;
  // A head-on fill of 0.6 can add about 0.6 * 255 = 153 levels of red; asking for 120 more leaves
  // some slack.
  EXPECT_LT(unlit, 110);
  EXPECT_GT(filled, unlit + 120);
  // One fill was added above, so kMaxFills - 1 more take up the remaining slots and the next call
  // must be refused.
  for (int i = 0; i < LightParams::kMaxFills - 1; ++i)
    EXPECT_TRUE(light.AddFill({0, -1, 0}, {1, 1, 1}));
  EXPECT_FALSE(light.AddFill({0, -1, 0}, {1, 1, 1})) << "no more than the shader takes";
}

TEST_F(OffscreenRender, ImageRowsRunTopDownAndWorldAxesMatchTheScreen) {
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Sphere,
                     glm::translate(Mat4(1), Vec3(0.8f, 0, 0)) * glm::scale(Mat4(1), Vec3(0.4f)),
                     kRed);
  renderer->DrawMesh(MeshKind::Sphere,
                     glm::translate(Mat4(1), Vec3(0, 1.2f, 0)) * glm::scale(Mat4(1), Vec3(0.4f)),
                     kGreen);
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  // The blue clear colour fails both matches through b < 64, and each sphere fails the other's, so
  // the centroids cover one sphere each.
  const Vec2 red = Centroid(image, [](Rgba p) { return p.r > 128 && p.g < 64 && p.b < 64; });
  const Vec2 green = Centroid(image, [](Rgba p) { return p.g > 128 && p.r < 64 && p.b < 64; });
  // Where WorldToScreen says (its y is up, the image's rows go down).
  const Vec3 redScreen = WorldToScreen(camera, {180, 320}, {0.8f, 0, 0});
  const Vec3 greenScreen = WorldToScreen(camera, {180, 320}, {0, 1.2f, 0});
  // Fixed numbers come first: right of the centre column 90 and above the centre row 160. A
  // mirroring shared by the renderer and WorldToScreen would pass the comparisons below but not
  // these.
  EXPECT_GT(red.x, 100);
  EXPECT_LT(green.y, 120);
  // A sphere off the axis projects to an ellipse slightly outward of its centre.
  EXPECT_NEAR(red.x, redScreen.x, 4);
  EXPECT_NEAR(red.y, 320 - redScreen.y, 4);
  EXPECT_NEAR(green.x, greenScreen.x, 4);
  EXPECT_NEAR(green.y, 320 - greenScreen.y, 4);
}

TEST_F(OffscreenRender, UiQuadsUseBottomLeftPixelsAndTexturesShowUpright) {
  const uint8_t topRedBottomGreen[] = {255, 0, 0, 255, 0, 255, 0, 255};  // 1 x 2, rows top-down
  const TextureId texture = renderer->CreateTexture(1, 2, topRedBottomGreen);
  // Id 0 cannot stand for a created texture: a textured quad drawn with 0 shows its plain colour,
  // as the clipping test relies on.
  ASSERT_NE(texture, 0u);
  renderer->BeginFrame(camera, light);
  const ScreenQuad corner{{0, 0}, {20, 10}, {1, 1, 1, 1}};
  renderer->DrawUiQuads({&corner, 1});
  renderer->DrawUiTexture({texture, {100, 100}, {140, 180}});
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  // The quad is 10 pixels high from the bottom edge, so it fills rows 310 to 319 and row 317 is
  // inside. The sum reaches 765 only if all three channels are full.
  const Rgba bottomLeft = At(image, 2, 317);
  EXPECT_EQ(bottomLeft.r + bottomLeft.g + bottomLeft.b, 3 * 255);
  // With y counted from the top, the white quad would have covered rows 0 to 9 and this pixel with
  // them.
  const Rgba topLeft = At(image, 2, 2);
  EXPECT_EQ(topLeft.b, 255);
  EXPECT_EQ(topLeft.r, 0);
  // The quad spans rows 140..220 from the top; its upper part shows the image's top row.
  const Rgba upper = At(image, 120, 150), lower = At(image, 120, 210);
  // The two texels meet at row 180. Rows 150 and 210 lie beyond the texel centres at 160 and 200,
  // so even linear filtering would not mix the colours there.
  EXPECT_GT(upper.r, 200);
  EXPECT_LT(upper.g, 50);
  EXPECT_GT(lower.g, 200);
  EXPECT_LT(lower.r, 50);
  renderer->DestroyTexture(texture);
}

TEST_F(OffscreenRender, UiQuadsAreClippedToTheirRectangle) {
  renderer->BeginFrame(camera, light);
  // The fourth member is the clip rectangle as its lowest and highest corner. Here it keeps the
  // left half, so column 80 turns white and column 100 stays blue.
  ScreenQuad clipped{{0, 0}, {180, 320}, {1, 1, 1, 1}, {{0, 0}, {90, 320}}};
  renderer->DrawUiQuads({&clipped, 1});
  // A clip of zero width must hide the quad entirely, not count as having no clip. Otherwise red
  // would replace the white at column 80 and the blue at column 100.
  ScreenQuad hidden{{0, 0}, {180, 320}, {1, 0, 0, 1}, {{50, 50}, {50, 60}}};  // empty clip
  renderer->DrawUiQuads({&hidden, 1});
  // The clip may reach past the frame. What is left of the 20 pixel high strip is x from 170 to
  // 180 in rows 0 to 19, which holds (175, 5) but not (100, 5).
  renderer->DrawUiTexture(
      {0, {0, 300}, {180, 320}, {0, 1, 0, 1}, {0, 0}, {1, 1}, {{170, 0}, {1000, 1000}}});
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  EXPECT_EQ(At(image, 80, 160).r, 255);
  EXPECT_EQ(At(image, 80, 160).g, 255);
  EXPECT_EQ(At(image, 100, 160).b, 255) << "right of the clip the clear colour stays";
  EXPECT_EQ(At(image, 100, 160).r, 0);
  EXPECT_EQ(At(image, 175, 5).g, 255) << "top-right corner: the green strip inside its clip";
  EXPECT_EQ(At(image, 175, 5).r, 0);
  EXPECT_EQ(At(image, 100, 5).r, 0);
  EXPECT_EQ(At(image, 100, 5).g, 0);
  // The next frame starts unclipped.
  renderer->BeginFrame(camera, light);
  const ScreenQuad full{{0, 0}, {180, 320}, {1, 1, 1, 1}};
  renderer->DrawUiQuads({&full, 1});
  renderer->EndFrame();
  EXPECT_EQ(At(renderer->ReadPixels(), 170, 10).r, 255);
}

TEST_F(OffscreenRender, ReplacingSomeRowsOfATextureKeepsTheOthers) {
  // 1 x 3, rows top-down: red, red, red; then the middle row becomes green.
  const uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const uint8_t green[] = {0, 255, 0, 255};
  const TextureId texture = renderer->CreateTexture(1, 3, red);
  // Row 1 is the middle one of three, and the data holds only the replaced row: one pixel, four
  // bytes.
  renderer->UpdateTextureRows(texture, 1, 1, 1, green);
  renderer->BeginFrame(camera, light);
  renderer->DrawUiTexture({texture, {0, 0}, {180, 300}});  // 100 rows of the screen per row
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  // The quad covers image rows 20 to 319, so the texture rows are centred on 70, 170 and 270.
  // Sampling at those centres avoids any blending between neighbouring rows.
  EXPECT_GT(At(image, 90, 70).r, 200) << "the top row is untouched";
  EXPECT_GT(At(image, 90, 170).g, 200) << "the middle row was replaced";
  EXPECT_LT(At(image, 90, 170).r, 50);
  EXPECT_GT(At(image, 90, 270).r, 200) << "the bottom row is untouched";
}

TEST_F(OffscreenRender, ParticlesAndRibbonsBlendOverTheScene) {
  // Over black, every bit of brightness comes from what is drawn.
  camera.clearColour = {0, 0, 0, 1};
  renderer->BeginFrame(camera, light);
  const ParticleSprite particles[] = {{{0, 0, 0}, 0.6f, {1, 1, 1, 1}},
                                      {{0.5f, 0.5f, 0}, 0.6f, {1, 1, 1, 0.5f}}};
  renderer->DrawParticles(particles);
  // Submitted before the ribbon, yet expected to darken it: UI quads are laid over the scene
  // whatever the order of the calls within the frame.
  const ScreenQuad veil{{0, 0}, {180, 320}, {0, 0, 0, 0.25f}};
  renderer->DrawUiQuads({&veil, 1});
  const Vec3 trail[] = {{-1, -1.5f, 0}, {0, -1.5f, 0}, {1, -1.5f, 0}};
  renderer->DrawRibbon(trail, 0.3f, {1, 0.5f, 0, 1});
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  EXPECT_GT(At(image, 90, 160).r, 150);
  const Vec3 onTrail = WorldToScreen(camera, {180, 320}, {0, -1.5f, 0});
  const Rgba ribbon = At(image, static_cast<int>(onTrail.x), 320 - static_cast<int>(onTrail.y));
  // The veil leaves three quarters: red 255 * 0.75 = 191, green 127.5 * 0.75 = 96. A ribbon drawn
  // on top of the veil would show 255 and 128 instead.
  EXPECT_NEAR(ribbon.r, 191, 3);  // the veil darkens by a quarter
  EXPECT_NEAR(ribbon.g, 96, 3);
  EXPECT_EQ(renderer->Stats().particles, 2);
  // Every seventh pixel both ways gives 46 * 26 = 1196 samples across particles, ribbon and plain
  // veil. The assertion stops at the first bad one instead of printing them all.
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7) {
      // Alpha needs its own blend rule. Weighted like the colours, the veil would leave 0.25 *
      // 0.25 + 0.75 = 0.8125 of full alpha, about 207.
      ASSERT_EQ(At(image, x, y).a, 255)
          << "blending keeps an opaque frame opaque at " << x << "," << y;
    }
  }
}

// Foam on water: a closed flat strip round a ring, seen from above, covers
// the ring all the way round (its seam too) and nothing inside or outside it.
TEST_F(OffscreenRender, AFlatRibbonLoopLiesOnItsPlane) {
  camera.clearColour = {0, 0, 0, 1};
  camera.position = {0, 6, 0};
  // A pitch of 90 degrees turns the camera straight down onto the plane y = 0, six units below it.
  camera.rotation = EulerToQuat({90, 0, 0});
  std::vector<Vec3> ring;
  for (int i = 0; i < 32; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 32;
    ring.push_back({std::cos(a), 0, std::sin(a)});
  }
  // Repeating the first point closes the loop with a 33rd entry. Without it the segment from the
  // last point back to (1, 0, 0) would be missing.
  ring.push_back(ring.front());
  renderer->BeginFrame(camera, light);
  renderer->DrawFlatRibbon(ring, {0, 1, 0}, 0.4f, {1, 1, 1, 1});
  renderer->EndFrame();
  const PixelImage image = renderer->ReadPixels();
  // Projects a world point, flips it to an image row and reads green. The strip is white on black,
  // so any colour channel would give the same answer.
  auto brightness = [&](Vec3 world) {
    const Vec3 at = WorldToScreen(camera, {180, 320}, world);
    return At(image, static_cast<int>(at.x), 320 - static_cast<int>(at.y)).g;
  };
  // The first point is the seam itself. The third is at 225 degrees, which is vertex 20 of the 32,
  // as each step is 11.25 degrees.
  for (const Vec3 onRing : {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(-0.7071f, 0, -0.7071f)}) {
    EXPECT_GT(brightness(onRing), 230) << onRing.x << "," << onRing.z;
  }
  EXPECT_LT(brightness({0, 0, 0}), 10) << "inside the ring";
  EXPECT_LT(brightness({1.5f, 0, 0}), 10) << "outside the ring";
  // A width of 0.4 round a radius of 1 covers 0.8 to 1.2, so 1.19 falls in the faded rim and 1.1
  // well inside it.
  EXPECT_LT(brightness({1.19f, 0, 0}), brightness({1.1f, 0, 0})) << "soft at its edge";
}

TEST_F(OffscreenRender, ScreenshotIsWrittenAtTheEndOfTheFrame) {
  testing::TempDir dir;
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, Mat4(1), kRed);
  // True means the request was accepted. The picture is written by EndFrame, so the file must not
  // exist between the two calls.
  EXPECT_TRUE(renderer->CaptureScreenshot(dir.Path(), "ScreenShot"));
  // The refused name must also leave the accepted request in place: ScreenShot.png is still
  // expected after EndFrame.
  EXPECT_FALSE(renderer->CaptureScreenshot(dir.Path(), "../outside"));
  const auto file = dir.Path() / "ScreenShot" / "ScreenShot.png";
  EXPECT_FALSE(std::filesystem::exists(file));
  renderer->EndFrame();
  ASSERT_TRUE(std::filesystem::exists(file));
  // This is where "../outside" would end up if it were joined to the ScreenShot folder unchecked.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "outside.png"));
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes the decoded data four bytes per pixel whatever the file stores,
  // which the indices below depend on.
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 320);
  EXPECT_GT(pixels[(160 * 180 + 90) * 4], 220);  // red centre
  EXPECT_EQ(pixels[2], 255);                     // blue corner
  stbi_image_free(pixels);
}

TEST_F(OffscreenRender, MeshesShareOneDrawCallAndHiddenOnesAreSkipped) {
  renderer->BeginFrame(camera, light);
  for (int i = 0; i < 3; ++i) {
    renderer->DrawMesh(MeshKind::Cube, glm::translate(Mat4(1), Vec3(i * 0.5f, 0, 2)), kRed);
  }
  renderer->DrawMesh(MeshKind::Capsule, Mat4(1), kGreen);
  renderer->DrawMesh(MeshKind::Sphere, glm::translate(Mat4(1), Vec3(0, 0, -10)), kGreen);  // behind
  renderer->DrawMesh(MeshKind::Cube, glm::translate(Mat4(1), Vec3(40, 0, 0)), kGreen);     // aside
  renderer->EndFrame();
  // Cubes and a capsule, two mesh kinds, still go out in one call. The capsule standing in front
  // of the first cube does not take that cube out of the count of 4.
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  EXPECT_EQ(renderer->Stats().meshInstances, 4);
  EXPECT_EQ(renderer->Stats().culledMeshes, 2);

  // Only the triangles facing the camera are sent: one face of a cube seen head-on.
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, glm::scale(Mat4(1), Vec3(2, 1, 0.5f)), kRed);
  renderer->EndFrame();
  // The camera is on the cube's axis, so the four sides and the back point away from it. One face
  // of two triangles and four vertices is left, and the counts no longer include the previous
  // frame.
  EXPECT_EQ(renderer->Stats().meshTriangles, 2);
  EXPECT_EQ(renderer->Stats().meshVertices, 4);
}

// The sky follows each pixel's view ray whatever the framing, and the sea
// fades into the horizon's colour far away while near it keeps its own.
TEST_F(OffscreenRender, SkyDeepensUpwardsAndFarSeaFadesIntoTheHorizon) {
  const Vec2 size{180, 320};
  // Compares a byte pixel with a colour from 0 to 1, allowing 3 levels per channel for rounding
  // and interpolation.
  auto near = [](Rgba p, Vec3 c) {
    return std::abs(p.r - c.r * 255) <= 3 && std::abs(p.g - c.g * 255) <= 3 &&
           std::abs(p.b - c.b * 255) <= 3;
  };
  camera.skyTopColour = {0.1f, 0.3f, 0.9f, 1};
  camera.horizonColour = {0.85f, 0.93f, 1, 1};
  camera.fogStart = 5;
  camera.fogEnd = 60;
  light.direction = {0, -1, 0};
  const Mat4 sea = glm::scale(Mat4(1), Vec3(100, 1, 100));  // 1000 x 1000 at y = 0
  const Vec4 seaColour{0.1f, 0.6f, 0.3f, 1};
  struct Framing {
    Vec3 pitchYaw;
    float fieldOfView, referenceAspect, extraViewAbove;
  };
  // Level; looking down with a tall screen's extra view above; up, wide.
  for (const Framing f : {Framing{{0, 0, 0}, 60, 0, 0.5f}, Framing{{25, 30, 0}, 70, 0.8f, 1.5f},
                          Framing{{-10, -60, 0}, 40, 0, 0.5f}}) {
    SCOPED_TRACE(f.pitchYaw.x);
    camera.position = {0, 2, 0};
    camera.rotation = EulerToQuat(f.pitchYaw);
    camera.fieldOfView = f.fieldOfView;
    camera.referenceAspect = f.referenceAspect;
    camera.extraViewAbove = f.extraViewAbove;
    renderer->BeginFrame(camera, light);
    renderer->DrawMesh(MeshKind::Plane, sea, seaColour);
    renderer->EndFrame();
    const PixelImage image = renderer->ReadPixels();
    // A point level with the eye projects onto the horizon. Dropping y from the forward direction
    // shortens it when the camera is pitched, so it is normalised before being scaled to 900.
    const Vec3 ahead = glm::normalize(CameraForward(camera) * Vec3(1, 0, 1)) * 900.0f;
    const int horizon =
        320 - static_cast<int>(WorldToScreen(camera, size, camera.position + ahead).y);
    // Keeps the sampled rows inside the image, down to horizon + 2, and leaves enough sky above
    // the horizon to compare.
    ASSERT_GT(horizon, 20);
    ASSERT_LT(horizon, 300);
    // With the horizon at row 160 these would be rows 0, 80 and 156: the top, the middle and just
    // above the sea.
    for (int row : {0, horizon / 2, horizon - 4}) {
      // The ray goes through the pixel's centre: column 90 is x = 90.5, and row 0 from the top is
      // y = 319.5 from the bottom.
      const Vec3 ray = ScreenToWorld(camera, size, {90.5f, 319.5f - row, 1}) - camera.position;
      EXPECT_TRUE(near(At(image, 90, row), SkyColour(camera, ray))) << "sky at row " << row;
    }
    const Rgba top = At(image, 90, 0), aboveHorizon = At(image, 90, horizon - 4);
    EXPECT_LT(top.r, aboveHorizon.r - 30) << "deeper blue at the top";
    // Just under the horizon the sea is farther away than fogEnd, so nothing of its own green
    // should remain.
    EXPECT_TRUE(near(At(image, 90, horizon + 2), camera.HorizonColour())) << "far sea is haze";
  }
  // Level again, without the haze: the far sea shows its own colour, and the
  // near sea is the same pixel with and without it.
  camera.rotation = Quat(1, 0, 0, 0);
  // The loop left the camera with its last framing. Rotation, field of view and reference aspect
  // go back to the level case, and the position is still (0, 2, 0).
  camera.fieldOfView = 60;
  camera.referenceAspect = 0;
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Plane, sea, seaColour);
  renderer->EndFrame();
  const PixelImage hazy = renderer->ReadPixels();
  // A fogEnd of 0 turns the haze off, although fogStart is still 5.
  camera.fogEnd = 0;
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Plane, sea, seaColour);
  renderer->EndFrame();
  const PixelImage clear = renderer->ReadPixels();
  // The sea's own red is 0.1, about 26, against 0.85, about 217, for the horizon colour; 150
  // separates the two.
  EXPECT_LT(At(clear, 90, 162).r, 150) << "the sea's own colour far away";
  // Row 315 shows water close to the camera, before the haze begins, so the two frames must agree
  // exactly and not just nearly.
  const Rgba nearHazy = At(hazy, 90, 315), nearClear = At(clear, 90, 315);
  EXPECT_EQ(nearHazy.r, nearClear.r);
  EXPECT_EQ(nearHazy.g, nearClear.g);
  EXPECT_EQ(nearHazy.b, nearClear.b);
}

TEST_F(OffscreenRender, MirroredMeshesStayFrontFacing) {
  // A negative scale reverses the winding; the cube must still show its lit front.
  renderer->BeginFrame(camera, light);
  renderer->DrawMesh(MeshKind::Cube, glm::scale(Mat4(1), Vec3(-1, 1, 1)), kRed);
  renderer->EndFrame();
  EXPECT_GT(At(renderer->ReadPixels(), 90, 160).r, 220);
  // Two triangles are the one front face. Judging facing by the reversed winding would keep the
  // five faces turned away instead, which is 10 triangles.
  EXPECT_EQ(renderer->Stats().meshTriangles, 2);
}

TEST_F(OffscreenRender, PollEventsForwardsInputAndReportsQuit) {
  // The window's own event pump, fed through SDL's queue.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 30;
  press.button.y = 20;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  InputSystem input;
  EXPECT_FALSE(window->PollEvents(input).quitRequested);
  // PollEvents hands the events over, and BeginFrame then makes them this frame's state, so the
  // queries come after it.
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchPhase(), TouchPhase::Began);
  // Mouse events are in window units while touch positions are in drawable pixels with y up. When
  // both sizes are equal, (30, 20) becomes (30, 300).
  const Vec2 scale = Vec2(window->DrawableSize()) / Vec2(window->Size());
  EXPECT_EQ(input.GetTouchPosition(), Vec2(30 * scale.x, window->DrawableSize().y - 20 * scale.y));
  EXPECT_TRUE(input.GetKeyDown(Key::F11));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(window->PollEvents(input).quitRequested);
}

// Under a display (xvfb-run) the visible window's own framebuffer shows the
// same frame as the offscreen one.
TEST(VisibleWindow, DrawsTheSameFrameAsTheOffscreenFramebuffer) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display (run under xvfb-run)";
  // The two runs differ only in the hidden and offscreen options. Each destroys its renderer and
  // window on return, before the next run starts.
  auto draw = [](bool offscreen) {
    WindowOptions options;
    options.width = 180;
    options.height = 320;
    options.resizable = false;
    options.vsync = false;
    options.hidden = offscreen;
    options.offscreen = offscreen;
    std::string error;
    auto window = Window::Create(options, &error);
    auto renderer = window ? Renderer::Create(*window, &error) : nullptr;
    // A gtest ASSERT cannot be used in a lambda that returns a value, so failure is passed on as
    // an empty image whose width of 0 trips the assertions below.
    if (!renderer) return PixelImage{};
    CameraParams camera;
    camera.position = {0, 1, -4};
    renderer->BeginFrame(camera, LightParams{});
    renderer->DrawMesh(MeshKind::Capsule, Mat4(1), {0.9f, 0.3f, 0.2f, 1});
    const ScreenQuad bar{{10, 10}, {170, 30}, {0, 0, 0, 0.5f}};
    renderer->DrawUiQuads({&bar, 1});
    renderer->EndFrame();
    // Read before Present: after a buffer swap the contents of the back buffer are undefined.
    PixelImage image = renderer->ReadPixels();
    window->Present();
    return image;
  };
  const PixelImage onScreen = draw(false);
  const PixelImage offscreen = draw(true);
  ASSERT_EQ(onScreen.width, 180) << "the visible window could not be made";
  ASSERT_EQ(offscreen.width, 180);
  ASSERT_EQ(onScreen.rgba.size(), offscreen.rgba.size());
  int worst = 0;
  for (size_t i = 0; i < onScreen.rgba.size(); ++i) {
    worst = std::max(worst, std::abs(onScreen.rgba[i] - offscreen.rgba[i]));
  }
  // The largest difference over all bytes, alpha included, may be 2 levels, as the two
  // framebuffers may round differently.
  EXPECT_LE(worst, 2);
}

TEST(WindowCreation, WithoutAnyDisplayFailsWithOneLineSuggestingHeadless) {
  // No X server, no Wayland, and the offscreen driver not asked for.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset, here and for the driver below.
  if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
    GTEST_SKIP() << "a display is available";
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') GTEST_SKIP() << "SDL_VIDEODRIVER is set";
  std::string error;
  // Default options do not ask for the offscreen driver, so with no display creation must return
  // null and fill in the message.
  auto window = Window::Create(WindowOptions{}, &error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace swell
