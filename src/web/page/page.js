// The page around the game: loads swellsprint.js, keeps the save folder on
// IndexedDB, keeps the canvas inside the safe area, and says on screen what
// went wrong when something did.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const stage = document.getElementById("stage");
  const loading = document.getElementById("loading");
  const statusLine = document.getElementById("status");
  const notice = document.getElementById("notice");
  const problem = document.getElementById("problem");
  const query = new URLSearchParams(location.search);

  function showProblem(text) {
    problem.hidden = false;
    problem.textContent += (problem.textContent ? "\n" : "") + text;
    loading.hidden = true;
    // Nothing drawn yet: the page's sky, not an empty canvas, behind the message.
    if (!Module.swell.firstFrameAt) stage.hidden = true;
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => notice.classList.add("gone"), 6000);
    setTimeout(() => (notice.hidden = true), 6700);
  }

  // --- safe area: the canvas keeps out of the browser's insets -------------
  const probe = document.createElement("div");
  probe.id = "safe-probe";
  document.body.appendChild(probe);
  function insets() {
    const s = getComputedStyle(probe);
    return {
      top: parseFloat(s.paddingTop) || 0,
      right: parseFloat(s.paddingRight) || 0,
      bottom: parseFloat(s.paddingBottom) || 0,
      left: parseFloat(s.paddingLeft) || 0,
    };
  }
  function layout() {
    const i = insets();
    stage.style.top = i.top + "px";
    stage.style.right = i.right + "px";
    stage.style.bottom = i.bottom + "px";
    stage.style.left = i.left + "px";
  }
  layout();
  addEventListener("resize", layout);
  addEventListener("orientationchange", layout);
  // A bot run plays on the desktop's default screen, 540 x 960.
  if (query.has("levels")) canvas.classList.add("fixed");

  // --- the save on IndexedDB -------------------------------------------------
  const swell = {
    saveKept: false,
    syncing: false,
    syncAgain: false,
    syncs: 0, // copies finished
    firstFrameAt: 0,
    syncSave() {
      if (!swell.saveKept) return;
      if (swell.syncing) {
        swell.syncAgain = true;
        return;
      }
      swell.syncing = true;
      Module.FS.syncfs(false, (err) => {
        swell.syncing = false;
        if (err) console.error("swellsprint: copying the save to IndexedDB failed: " + err);
        else swell.syncs++;
        if (swell.syncAgain) {
          swell.syncAgain = false;
          swell.syncSave();
        }
      });
    },
    firstFrame() {
      swell.firstFrameAt = performance.now();
      loading.hidden = true;
    },
    stopped(text) {
      showProblem(text);
    },
  };

  function mountSave() {
    const FS = Module.FS;
    Module.addRunDependency("swell-save");
    let done = false;
    const finish = (kept, why) => {
      if (done) return;
      done = true;
      swell.saveKept = kept;
      if (!kept) {
        console.warn("swellsprint: no IndexedDB (" + why + "): progress will not be kept");
        showNotice("This browser does not let the game store data: progress will not be kept.");
      }
      Module.removeRunDependency("swell-save");
    };
    try {
      FS.mkdir("/save");
      if (typeof indexedDB === "undefined" || indexedDB === null) throw new Error("not available");
      FS.mount(FS.filesystems.IDBFS, {}, "/save");
      // Storage that never answers counts as none.
      setTimeout(() => finish(false, "no answer"), 4000);
      FS.syncfs(true, (err) => finish(!err, err));
    } catch (e) {
      finish(false, e && e.message ? e.message : e);
    }
  }

  // --- the game's module -------------------------------------------------------
  window.Module = {
    canvas,
    swell,
    preRun: [mountSave],
    print: (line) => console.log(line),
    printErr: (line) => {
      if (line.startsWith("[info]")) {
        console.log(line);
      } else if (line.startsWith("[warning]")) {
        console.warn(line);
      } else {
        // Errors, and what the game prints when it stops: files, JSON paths, reasons.
        console.error(line);
        showProblem(line);
      }
    },
    setStatus: (text) => {
      if (text) statusLine.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    onAbort: (what) => showProblem("The game stopped: " + what),
  };

  addEventListener("error", (event) => {
    const text = String(event.message || event.error || "");
    if (/swellsprint\.data|NetworkError/.test(text)) {
      showProblem("The game's data file (swellsprint.data) could not be loaded: " + text +
                  "\nThe page needs swellsprint.data beside index.html.");
    } else {
      showProblem(text);
    }
  });

  // The race pauses when the tab is hidden, as it does when the window loses focus.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      dispatchEvent(new FocusEvent("blur"));
      swell.syncSave();
    }
  });
  addEventListener("pagehide", () => swell.syncSave());

  // Portrait where the browser allows it (an installed app, full screen).
  addEventListener("pointerdown", () => {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
  }, { once: true });

  const script = document.createElement("script");
  script.src = "swellsprint.js";
  script.async = true;
  script.onerror = () => showProblem("The game's code (swellsprint.js) could not be loaded.");
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.log("swellsprint: no offline copy: " + e));
    });
  }
})();
