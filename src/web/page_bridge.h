#pragma once
// What the shell asks of the page's JavaScript (index.html's `Module`): the
// URL's query, the copy of the save into the browser's storage, and the
// notices shown over the canvas.
#include <string>
#include <string_view>

namespace swell::page {

// location.search, "?levels=3&seed=5" say.
std::string Query();
// Copies the save folder into IndexedDB (FS.syncfs(false)); a copy asked for
// while one runs follows it.
void SyncSave();
// The first frame is drawn: the page takes the loading screen away.
void FirstFrameDrawn();
// The game has stopped (content it cannot play): the page says so on screen.
void Stopped(std::string_view why);
// Waits until the GPU has drawn everything asked of it so far (a one-pixel
// read back: WebGL's finish does not wait for a software rasteriser).
void WaitForGpu();
// One console.warn line.
void Warn(std::string_view text);

}  // namespace swell::page
