// A static server for the page on 127.0.0.1 (a free port), and the way the
// browser scripts start Debian's Chromium. A copy can be served with a file
// missing (`hide`) or with one asset of the data file broken (`breakAsset`).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};

// The data file with the named asset's first bytes overwritten, so it no longer parses.
function brokenData(dir, asset) {
  const data = fs.readFileSync(path.join(dir, "swellsprint.data"));
  const js = fs.readFileSync(path.join(dir, "swellsprint.js"), "utf8");
  const escaped = asset.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
  const m = new RegExp(`"filename":\\s*"${escaped}",\\s*"start":\\s*(\\d+)`).exec(js);
  if (!m) throw new Error(`${asset} is not in the page's data file`);
  const start = Number(m[1]);
  Buffer.from("#broken#").copy(data, start);
  return data;
}

export function serve(dir, { hide = [], breakAsset = null } = {}) {
  const broken = breakAsset ? brokenData(dir, breakAsset) : null;
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
    if (name === "" || name.endsWith("/")) name += "index.html";
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || hide.includes(name) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      return;
    }
    const body = broken && name === "swellsprint.data" ? broken : fs.readFileSync(file);
    res.writeHead(200, {
      "Content-Type": TYPES[path.extname(name)] ?? "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
    });
    res.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      resolve({ origin, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// Debian's Chromium from PATH (no browser download).
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium: scripts/web_test_deps.sh)");
}

// Headless, WebGL2 on SwiftShader through ANGLE.
export function launchOptions(executablePath) {
  return {
    executablePath,
    headless: true,
    chromiumSandbox: false,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  };
}
