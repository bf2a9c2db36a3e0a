// Renders the page's icons (src/web/page/icons) from a skin's shop icon, the
// game's own picture of a runner, scaled in Chromium's canvas. Run when the
// art changes; the icons are committed.
//
//   node tests/browser/icons.mjs [SKIN]      (default: Sporty)
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { chromiumPath, launchOptions } from "./page_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const skin = process.argv[2] ?? "Sporty";
const source = fs.readFileSync(path.join(root, "assets/sprites/skins", `${skin}.png`)).toString("base64");
const out = path.join(root, "src/web/page/icons");
fs.mkdirSync(out, { recursive: true });

// name, size, share of the icon the runner fills (maskable icons keep a safe margin)
const icons = [
  ["icon-180.png", 180, 1.0],
  ["icon-192.png", 192, 1.0],
  ["icon-512.png", 512, 1.0],
  ["icon-maskable-512.png", 512, 0.8],
];

const browser = await chromium.launch(launchOptions(chromiumPath()));
const page = await browser.newPage();
for (const [name, size, share] of icons) {
  const png = await page.evaluate(async ({ source, size, share }) => {
    const image = new Image();
    image.src = "data:image/png;base64," + source;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size;
    const g = canvas.getContext("2d");
    // The icon's own sky, from its top-left pixel, fills the margin.
    const probe = document.createElement("canvas");
    probe.width = probe.height = 1;
    probe.getContext("2d").drawImage(image, 0, 0, 1, 1, 0, 0, 1, 1);
    const [r, gr, b] = probe.getContext("2d").getImageData(0, 0, 1, 1).data;
    g.fillStyle = `rgb(${r},${gr},${b})`;
    g.fillRect(0, 0, size, size);
    g.imageSmoothingQuality = "high";
    const inner = size * share;
    g.drawImage(image, (size - inner) / 2, (size - inner) / 2, inner, inner);
    return canvas.toDataURL("image/png").split(",")[1];
  }, { source, size, share });
  fs.writeFileSync(path.join(out, name), Buffer.from(png, "base64"));
  console.log(`icons: ${name}`);
}
await browser.close();
