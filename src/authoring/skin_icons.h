#pragma once
// `swellsprint skin icons`: renders the shop icon of every skin of the
// catalogue from its body (upper body, front view, the idle rest pose) with
// the game's own renderer in an offscreen window, into
// assets/sprites/skins/<asset name>.png. Run at authoring time; the game
// ships the pictures.
#include <iosfwd>
#include <string>

namespace swell {

inline constexpr int kSkinIconSize = 128;

// 0 when every icon was written, 1 when the renderer or a skin failed.
int RenderSkinIcons(const std::string& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace swell
