// The page's budgets in headless Chromium on SwiftShader, measured and
// printed (not a pass/fail test: the figures depend on the machine's load):
//   - download: every file of build/web (the offline worker fetches them
//     all), gzip-compressed as a static server sends them; budget 4 MB
//   - first frame: navigation to the "first frame" console line, fresh
//     browser context each time (no cache); budget 1.5 s
//   - race frame at 390x844: the shell's frame (the engine's frame, then a
//     one-pixel read back, so SwiftShader's drawing counts) while the
//     autoplay bot races; budget 8 ms
//   - heap over 20 bot levels: bytes in use at the frame each level is
//     reported in; budget zero growth (levels 12 to 20 play the same layout)
//
//   node budgets.mjs --page DIR [--runs N]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";
import { serve, chromiumPath, launchOptions } from "./page_server.mjs";

const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(`--${name}`) ? argv[argv.indexOf(`--${name}`) + 1] : fallback);
const pageDir = path.resolve(arg("page", "build/web"));
const runs = Number(arg("runs", "5"));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

function listFiles(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? listFiles(path.join(dir, e.name), prefix + e.name + "/") : [prefix + e.name]);
}

let raw = 0;
let gz6 = 0;
let gz9 = 0;
for (const f of listFiles(pageDir)) {
  const body = fs.readFileSync(path.join(pageDir, f));
  raw += body.length;
  gz6 += zlib.gzipSync(body, { level: 6 }).length;
  gz9 += zlib.gzipSync(body, { level: 9 }).length;
}
console.log(`download: ${mb(raw)} raw, ${mb(gz6)} gzip -6, ${mb(gz9)} gzip -9 (budget 4 MB compressed)`);

const browser = await chromium.launch(launchOptions(chromiumPath()));
const server = await serve(pageDir);

async function open(query, viewport, scale = 1) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, serviceWorkers: "block" });
  const page = await context.newPage();
  const first = new Promise((resolve) => page.on("console", (m) => m.text() === "first frame" && resolve()));
  await page.goto(`${server.origin}/${query}`);
  await first;
  return { context, page };
}

try {
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await open("", { width: 390, height: 844 });
    firsts.push(await page.evaluate(() => window.Module.swell.firstFrameAt));
    await context.close();
  }
  console.log(`first frame: median ${median(firsts).toFixed(0)} ms after navigation ` +
    `(runs: ${firsts.map((x) => x.toFixed(0)).join(", ")}; budget 1500 ms)`);

  for (const scale of [1, 3]) {
    const { context, page } = await open("?autoplay=1&bench=1", { width: 390, height: 844 }, scale);
    await page.waitForTimeout(4000); // the countdown is over, the race runs
    await page.evaluate(() => window.Module._swell_frame_reset());
    await page.waitForTimeout(5000);
    const [p50, p95, count] = await page.evaluate(() => [
      window.Module._swell_frame_ms(50), window.Module._swell_frame_ms(95), window.Module._swell_frame_count()]);
    console.log(`race frame at 390x844 css, ${390 * scale}x${844 * scale} px: median ${p50.toFixed(2)} ms, ` +
      `95th percentile ${p95.toFixed(2)} ms over ${count} frames${scale === 1 ? " (budget 8 ms)" : ""}`);
    await context.close();
  }

  // With draw=0 the bot run draws nothing (as a headless run): the game's own
  // heap. Drawn, the label images fill their cache (256 images at most) too.
  for (const draw of [0, 1]) {
    const { context, page } = await open(`?levels=20&seed=5&bench=1&draw=${draw}`, { width: 540, height: 960 });
    await page.waitForFunction(() => window.Module._swell_levels_played() >= 20, null, { timeout: 600000, polling: 500 });
    const samples = await page.evaluate(() =>
      Array.from({ length: 20 }, (_, i) => window.Module._swell_level_heap(i + 1)));
    const memory = await page.evaluate(() => window.Module.HEAP8.length);
    console.log(`heap in use when each of 20 bot levels was reported, ${draw ? "drawn" : "draw=0"} (bytes): ${samples.join(" ")}`);
    // From level 12 on the bot plays the last layout again and again.
    console.log(`  level 1 -> 20: ${samples[19] - samples[0]} B (the layouts grow up to level 12); ` +
      `level 12 -> 20 (the same layout): ${samples[19] - samples[11]} B; wasm memory at the end ${mb(memory)}`);
    await context.close();
  }
} finally {
  await server.close();
  await browser.close();
}
