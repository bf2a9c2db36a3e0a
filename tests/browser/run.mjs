// The page in a real browser: Debian's Chromium, headless, WebGL2 on
// SwiftShader, driven by playwright-core. Serves build/web on 127.0.0.1 and
// checks the first frame, touch, the seeded bot run against the desktop's
// lines, saves across a reload, offline play, bad input, and writes a
// screenshot to build/web-shots.
//
//   node run.mjs --page DIR --desktop BIN [--shots DIR] [--only NAME]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { serve, chromiumPath, launchOptions } from "./page_server.mjs";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const pageDir = path.resolve(args.page ?? "build/web");
const desktop = args.desktop;
const shots = path.resolve(args.shots ?? "build/web-shots");
const only = args.only;

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
}

// Console lines of a page, and a way to wait for one.
function watchConsole(page) {
  const lines = [];
  const warnings = [];
  const waiters = [];
  page.on("console", (msg) => {
    const text = msg.text();
    if (msg.type() === "warning") warnings.push(text);
    for (const line of text.split("\n")) {
      lines.push(line);
      for (const w of waiters.slice()) {
        if (w.test(line)) {
          waiters.splice(waiters.indexOf(w), 1);
          clearTimeout(w.timer);
          w.resolve(line);
        }
      }
    }
  });
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  const waitFor = (pattern, ms = 60000) => {
    const test = (line) => (typeof pattern === "string" ? line === pattern : pattern.test(line));
    const seen = lines.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = { test, resolve };
      waiters.push(w);
      w.timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(w), 1);
        reject(new Error(`no console line ${pattern} within ${ms} ms`));
      }, ms);
    });
  };
  return { lines, warnings, waitFor };
}

// The desktop's lines for a bot run (and its trace), on a fresh data folder kept across calls.
function desktopRun(dataDir, extra = []) {
  const trace = path.join(dataDir, "trace.jsonl");
  const out = execFileSync(desktop, ["--headless", ...extra, "--data-dir", dataDir, "--trace", trace], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "ignore"],
  });
  const lines = out.split("\n").filter((l) => /^(level \d+|summary):/.test(l));
  return { lines, trace: fs.readFileSync(trace, "utf8").split("\n").filter((l) => l) };
}

const botLines = (lines) => lines.filter((l) => /^(level \d+|summary):/.test(l));
const traceLines = (lines) => lines.filter((l) => l.startsWith('{"frame":'));

async function waitSaved(page) {
  await page.waitForFunction(() => {
    const s = window.Module && window.Module.swell;
    return s && s.syncs > 0 && !s.syncing && !s.syncAgain;
  });
}

// CDP touches: the page's own touch events, as a phone sends them.
async function touch(cdp, type, x, y) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }],
  });
}

const tests = {
  async "first frame, one warning for unknown parameters, screenshot"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/?colour=red&zoom=2`);
    await c.waitFor("first frame");
    const ms = await page.evaluate(() => window.Module.swell.firstFrameAt);
    console.log(`     first frame at ${ms.toFixed(0)} ms after navigation`);
    const ignored = c.warnings.filter((w) => w.includes("ignored URL parameter"));
    check(ignored.length === 1 && ignored[0].includes("colour") && ignored[0].includes("zoom"),
      "unknown URL parameters: one console warning naming them");
    // The title's labels have settled after a second of play.
    await page.waitForTimeout(1500);
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, "title-390x844.png") });
    check(fs.existsSync(path.join(shots, "title-390x844.png")), "screenshot written to build/web-shots/title-390x844.png");
    // Turned on its side: the canvas follows.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(300);
    const turned = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check(turned[0] === 844 && turned[1] === 390, `the canvas follows a turn to landscape (${turned.join("x")})`);
    await page.screenshot({ path: path.join(shots, "title-844x390.png") });
    await context.close();
  },

  async "a tap starts the race, a drag moves the runner, focus loss pauses"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/?trace=console&trace-positions=1`);
    await c.waitFor("first frame");
    const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check(size[0] === 390 * 2 && size[1] === 844 * 2, `canvas at the device's pixel ratio 2 (${size.join("x")})`);
    await page.waitForTimeout(500);
    const audio = () => page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : "none"));
    const audioBefore = await audio();
    const cdp = await context.newCDPSession(page);
    await touch(cdp, "touchStart", 195, 600);
    await page.waitForTimeout(100);
    await touch(cdp, "touchEnd", 195, 600);
    await page.waitForTimeout(200);
    const audioAfter = await audio();
    console.log(`     sound: ${audioBefore} before the first tap, ${audioAfter} after`);
    check(audioAfter === "running", "sound runs after the first tap");
    const started = await c.waitFor(/"ev":"state\.start"/, 20000).then(() => true, () => false);
    check(started, "a tap on the title starts the race (state.start)");
    const playerX = () => {
      const pos = traceLines(c.lines).filter((l) => l.includes('"ev":"runner.pos","runner":"Player"'));
      return pos.length ? JSON.parse(pos[pos.length - 1]).x : NaN;
    };
    const before = playerX();
    await touch(cdp, "touchStart", 195, 600);
    for (let i = 1; i <= 10; ++i) {
      await touch(cdp, "touchMove", 195 + i * 8, 600);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(600);
    const after = playerX();
    await touch(cdp, "touchEnd", 275, 600);
    console.log(`     player x ${before} -> ${after}`);
    check(Number.isFinite(after) && after > before + 0.3, "a drag to the right moves the player's runner right");
    await page.evaluate(() => dispatchEvent(new FocusEvent("blur")));
    const paused = await c.waitFor(/"ev":"game\.pause","by":"focus"/, 5000).then(() => true, () => false);
    check(paused, "the race pauses when the page loses focus (game.pause by focus)");
    await context.close();
  },

  async "the privacy policy opens in a new tab"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/?trace=console`);
    await c.waitFor("first frame");
    await page.waitForTimeout(500);
    await page.touchscreen.tap(37, 87); // the gear under the level label
    await c.waitFor(/"ev":"ui\.panel","name":"settings","open":true/, 10000);
    await page.waitForTimeout(300);
    // The machine has no internet: the tab's request is what counts, not its page.
    const away = [];
    context.on("request", (r) => !r.url().startsWith(origin) && away.push(r.url()));
    const tab = context.waitForEvent("page", { timeout: 10000 });
    await page.touchscreen.tap(195, 480); // "Privacy policy"
    const opened = await tab.then(() => true, () => false);
    await page.waitForTimeout(500);
    console.log(`     new tab asked for: ${away[0]}`);
    check(opened && away.some((u) => u.startsWith("https://")) && context.pages().length === 2,
      "the privacy-policy link opens the policy in a new tab, the game stays");
    await context.close();
  },

  async "seeded three-level bot run: the desktop's lines and trace"(browser, origin) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "swell-web-"));
    const ref = desktopRun(dir, ["--levels", "3", "--seed", "5"]);
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/?levels=3&seed=5&trace=console`);
    await c.waitFor(/^summary:/, 240000);
    const lines = botLines(c.lines);
    check(JSON.stringify(lines) === JSON.stringify(ref.lines), "level and summary lines as --headless --levels 3 --seed 5");
    if (JSON.stringify(lines) !== JSON.stringify(ref.lines)) console.log("     browser:\n       " + lines.join("\n       ") + "\n     desktop:\n       " + ref.lines.join("\n       "));
    await page.waitForFunction(() => window.Module && window.Module.swell.syncs > 0);
    const trace = traceLines(c.lines);
    let first = -1;
    for (let i = 0; i < Math.max(trace.length, ref.trace.length); ++i) {
      if (trace[i] !== ref.trace[i]) {
        first = i;
        break;
      }
    }
    if (first >= 0) console.log(`     first difference at trace line ${first + 1}:\n       browser: ${trace[first]}\n       desktop: ${ref.trace[first]}`);
    check(first < 0, `trace byte for byte as --trace (${trace.length} lines)`);
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  },

  async "a reload keeps money and level"(browser, origin) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "swell-web-"));
    const first = desktopRun(dir, ["--levels", "1", "--seed", "5"]);
    const second = desktopRun(dir, ["--levels", "1", "--seed", "5"]);
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    let c = watchConsole(page);
    await page.goto(`${origin}/?levels=1&seed=5`);
    await c.waitFor(/^summary:/, 120000);
    check(JSON.stringify(botLines(c.lines)) === JSON.stringify(first.lines), "first visit plays as the desktop's first run");
    await waitSaved(page);
    page.removeAllListeners("console");
    c = watchConsole(page);
    await page.reload();
    await c.waitFor(/^summary:/, 120000);
    const again = botLines(c.lines);
    console.log("     after the reload: " + again.join(" | "));
    check(JSON.stringify(again) === JSON.stringify(second.lines), "after a reload the money and the level go on as the desktop's second run on the same save");
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  },

  async "offline once loaded"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    let c = watchConsole(page);
    await page.goto(`${origin}/`);
    await c.waitFor("first frame");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    page.removeAllListeners("console");
    c = watchConsole(page);
    await page.reload();
    const ok = await c.waitFor("first frame", 30000).then(() => true, () => false);
    check(ok, "with the network gone, a reload plays from the offline copy");
    await context.close();
  },

  async "no IndexedDB: plays and says progress will not be kept"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/`);
    await c.waitFor("first frame");
    const notice = await page.locator("#notice").textContent();
    await page.screenshot({ path: path.join(shots, "no-storage-390x844.png") });
    check(/progress will not be kept/.test(notice) && (await page.locator("#notice").isVisible()), "the page says once that progress will not be kept");
    await context.close();
  },
};

// Pages served from copies with a file missing or broken.
const badTests = {
  async "no data file: the page says so"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    watchConsole(page);
    await page.goto(`${origin}/`);
    await page.waitForSelector("#problem:not([hidden])", { timeout: 30000 });
    const text = await page.locator("#problem").textContent();
    await page.screenshot({ path: path.join(shots, "no-data-390x844.png") });
    check(text.includes("swellsprint.data"), "a page without its data file names it on screen");
    await context.close();
  },
  async "broken asset: named on screen and in the console"(browser, origin) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    const c = watchConsole(page);
    await page.goto(`${origin}/`);
    await page.waitForSelector("#problem:not([hidden])", { timeout: 30000 });
    const text = await page.locator("#problem").textContent();
    await page.screenshot({ path: path.join(shots, "broken-asset-390x844.png") });
    check(text.includes("Game.json") && c.lines.some((l) => l.includes("Game.json")), "a broken scene file is named on screen and in the console");
    await context.close();
  },
};

fs.mkdirSync(shots, { recursive: true });
const browser = await chromium.launch(launchOptions(chromiumPath()));
try {
  const good = await serve(pageDir);
  for (const [name, run] of Object.entries(tests)) {
    if (only && !name.includes(only)) continue;
    console.log(`-- ${name}`);
    try {
      await run(browser, good.origin);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    }
  }
  await good.close();
  for (const [name, run] of Object.entries(badTests)) {
    if (only && !name.includes(only)) continue;
    console.log(`-- ${name}`);
    const server = name.startsWith("no data")
      ? await serve(pageDir, { hide: ["swellsprint.data"] })
      : await serve(pageDir, { breakAsset: "/assets/scenes/Game.json" });
    try {
      await run(browser, server.origin);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    }
    await server.close();
  }
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`\n${failures.length} browser check(s) failed:\n  ${failures.join("\n  ")}`);
  process.exit(1);
}
console.log("\nbrowser checks passed");
