// The page's part of the web game: downloads the game's files with a progress bar, keeps
// every file it fetched in the browser's cache (so the game starts and plays offline),
// retries a failed download with backoff, lets one tab play at a time, starts the game with
// the right options, keeps its data directory in the browser's persistent storage, fetches
// the late packages when the game asks for them, starts the sound on the first touch,
// shares or downloads pictures, and opens the file picker for My pictures. The game calls
// the Module.tessavel* functions below.
//
// TESSAVEL_FILES ({name: {size, hash}}) and TESSAVEL_FIRST (what the first screen needs)
// are written in front of this script when the page is built (tools/web/finish.py).
"use strict";

(function () {
  const DATA_DIR = "/data";
  const PICKED_DIR = "/tmp/picked"; // the picked files' scratch folder, in memory only
  const KEPT = "tessavel-file:"; // local-storage keys of files kept synchronously
  const CACHE = "tessavel-files"; // Cache Storage: each file under "name?v=hash"
  const LOCK = "tessavel-game"; // held by the one tab that plays
  const CHANNEL = "tessavel-tabs"; // where a tab that gave up playing says it has saved
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const status = document.getElementById("status");
  const toast = document.getElementById("toast");
  const elsewhere = document.getElementById("elsewhere");
  const params = new URLSearchParams(location.search);

  // What the browser test reads: when the first frame showed, how far the bar had moved
  // at each moment, and each late package's failed tries.
  const page = window.tessavelPage = { started: performance.now(), firstFrame: 0, progress: [], failures: {}, playing: false,
                                       worstFrame: 0, frames: 0 };

  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // -- Toasts of the page's own (downloads); the game shows its own on the canvas.
  const toasts = new Map(); // what is failing -> text
  function showToasts() {
    const texts = [...new Set(toasts.values())];
    toast.textContent = texts.join("\n");
    toast.hidden = texts.length === 0;
  }
  function setToast(key, text) {
    if (text) toasts.set(key, text);
    else toasts.delete(key);
    showToasts();
  }

  // -- Files: from the cache when this build's copy is there, else from the network (and
  // then kept). A failed download is tried again after 1, 2, 4 ... 30 s, at once when the
  // browser says it is back online; `failing` hears of every failure, `onBytes` of the bytes
  // as they come.
  const cacheKey = (name) => name + "?v=" + TESSAVEL_FILES[name].hash;
  async function fromCache(name) {
    if (!window.caches) return null;
    try {
      const cache = await caches.open(CACHE);
      const hit = await cache.match(cacheKey(name));
      return hit ? await hit.arrayBuffer() : null;
    } catch (e) {
      return null; // no Cache Storage here (a private window): the network it is
    }
  }
  async function fromNetwork(name, onBytes) {
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    let bytes;
    if (response.body && response.body.getReader) {
      const reader = response.body.getReader(), parts = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
        onBytes(value.length);
      }
      bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
    } else {
      bytes = new Uint8Array(await response.arrayBuffer());
      onBytes(bytes.length);
    }
    // Another build's file (a deploy in between): used, but not kept under this build's name.
    if (bytes.length === TESSAVEL_FILES[name].size && window.caches) {
      caches.open(CACHE).then((cache) => cache.put(cacheKey(name), new Response(bytes))).catch(() => {});
    }
    return bytes.buffer;
  }
  let backOnline = []; // downloads waiting to try again
  addEventListener("online", () => backOnline.splice(0).forEach((again) => again()));
  async function getFile(name, onBytes, failing) {
    const cached = await fromCache(name);
    if (cached) {
      onBytes(cached.byteLength);
      return cached;
    }
    for (let delay = 1000; ; delay = Math.min(delay * 2, 30000)) {
      let got = 0;
      try {
        return await fromNetwork(name, (n) => { got += n; onBytes(n); });
      } catch (error) {
        onBytes(-got); // what came of a broken download comes again
        failing(error);
        await Promise.race([wait(delay), new Promise((resolve) => backOnline.push(resolve))]);
      }
    }
  }

  // -- The first screen's files, with the bar.
  const firstTotal = TESSAVEL_FIRST.reduce((sum, name) => sum + TESSAVEL_FILES[name].size, 0);
  let firstLoaded = 0;
  function moved(n) {
    firstLoaded = Math.max(0, firstLoaded + n);
    const share = Math.min(1, firstLoaded / firstTotal);
    bar.style.width = (share * 100).toFixed(1) + "%";
    loading.setAttribute("aria-valuenow", String(Math.round(share * 100)));
    page.progress.push([Math.round(performance.now() - page.started), share]);
  }
  const firstFiles = Promise.all(TESSAVEL_FIRST.map((name) => getFile(name, moved, (error) => {
    console.error("tessavel: " + error.message);
    status.textContent = navigator.onLine === false ? "No connection: waiting for it…" : "The download stalled: trying again…";
  }).then((bytes) => [name, bytes])));

  // -- One tab plays: it holds the lock. Another says so and offers to play there instead;
  // taking over makes the playing tab save and stop first, so no tab ever writes the saved
  // game over with older progress.
  let released = false; // this tab gave up playing: it writes nothing more
  const channel = window.BroadcastChannel ? new BroadcastChannel(CHANNEL) : null;
  function holdLock(options) {
    return new Promise((granted, refused) => {
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) { refused(); return undefined; }
        granted();
        return new Promise(() => {}); // held for the page's life
      }).catch((error) => { if (error && error.name === "AbortError") giveUp(); });
    });
  }
  function savedElsewhere(ms) {
    if (!channel) return wait(200);
    return new Promise((resolve) => {
      const done = () => { channel.removeEventListener("message", heard); resolve(); };
      const heard = (event) => { if (event.data === "saved") done(); };
      channel.addEventListener("message", heard);
      setTimeout(done, ms);
    });
  }
  function mayPlay() {
    if (!navigator.locks) return Promise.resolve();
    return holdLock({ ifAvailable: true }).catch(() => new Promise((resolve) => {
      showElsewhere("Tessavel is open in another tab.");
      let taken = false;
      // Closing the other tab lets this one play.
      holdLock({}).then(() => { if (!taken) { taken = true; resolve(); } }, () => {});
      document.getElementById("elsewhere-button").onclick = () => {
        if (taken) return;
        taken = true;
        elsewhere.hidden = true;
        const saved = savedElsewhere(3000);
        holdLock({ steal: true }).then(() => saved).then(resolve);
      };
    }));
  }
  function showElsewhere(text) {
    document.getElementById("elsewhere-text").textContent = text;
    elsewhere.hidden = false;
  }
  // Another tab took over: save now, stop the game, and offer to take it back.
  function giveUp() {
    if (released) return;
    page.playing = false;
    try {
      if (window.Module && Module.calledRun) {
        if (Module._tessavel_suspend) Module._tessavel_suspend();
        if (Module.pauseMainLoop) Module.pauseMainLoop();
      }
    } catch (e) {
      console.error("tessavel: stopping for the other tab", e);
    }
    const saved = () => { released = true; if (channel) channel.postMessage("saved"); };
    persist(saved);
    showElsewhere("Tessavel is now open in another tab.");
    document.getElementById("elsewhere-button").onclick = () => location.reload();
  }

  // -- The data directory.
  const args = ["--assets", "/assets", "--data-dir", DATA_DIR,
                "--window-size", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight)];
  // The browser test asks the game where things are through the drive protocol.
  if (params.has("drive")) args.push("--drive");

  let syncing = false, syncAgain = false, afterSync = [];
  // Writes the data directory back to IndexedDB, one write at a time; `done` runs once
  // what was written so far is there.
  function persist(done) {
    if (done) afterSync.push(done);
    if (released || !window.Module || !Module.FS || !Module.FS.syncfs) {
      afterSync.splice(0).forEach((f) => f());
      return;
    }
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const waiting = afterSync.splice(0);
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("tessavel: could not write the saved data", error);
      waiting.forEach((f) => f());
      if (syncAgain || afterSync.length) { syncAgain = false; persist(); }
    });
  }

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text), bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // Mounts the data directory and reads it back from IndexedDB before the game starts;
  // files kept synchronously since are newer and win.
  function mountDataDir() {
    // Ask that the browser keep the saved game when it runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    const FS = Module.FS;
    FS.mkdirTree(DATA_DIR);
    FS.mount(Module.IDBFS, {}, DATA_DIR);
    Module.addRunDependency("tessavel-data");
    FS.syncfs(true, function (error) {
      if (error) console.error("tessavel: could not read the saved data", error);
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key || !key.startsWith(KEPT)) continue;
        const path = key.slice(KEPT.length);
        try {
          FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
          FS.writeFile(path, fromBase64(localStorage.getItem(key)));
        } catch (e) {
          console.error("tessavel: could not restore " + path, e);
        }
      }
      Module.removeRunDependency("tessavel-data");
    });
  }

  // -- Packages: a package's loader (NAME.js, made by emscripten's file packager) unpacks
  // its NAME.data into the assets folder, where the game picks the files up; both come
  // through getFile, and the loader is handed the data instead of fetching it itself.
  const packageData = new Map(); // "NAME.data" -> its bytes, until its loader takes them
  const decoder = new TextDecoder();
  function runLoader(name, js, data) {
    packageData.set(name + ".data", data);
    (0, eval)(decoder.decode(js)); // eslint-disable-line no-eval
  }
  const fetchedPacks = new Set();
  function fetchPack(name) {
    if (!/^[a-z0-9-]+$/.test(name) || fetchedPacks.has(name) || !TESSAVEL_FILES[name + ".data"]) return;
    fetchedPacks.add(name);
    const failing = (error) => {
      page.failures[name] = (page.failures[name] || 0) + 1;
      console.error("tessavel: " + error.message);
      setToast(name, navigator.onLine === false
        ? "You are offline: these pictures will come once you are back online."
        : "The pictures could not be downloaded yet: trying again…");
    };
    Promise.all([getFile(name + ".js", () => {}, failing), getFile(name + ".data", () => {}, failing)])
      .then(([js, data]) => {
        setToast(name, null);
        runLoader(name, js, data);
      })
      .catch((error) => console.error("tessavel: could not unpack " + name, error));
  }

  let picked = 0;
  // The picked file into the scratch folder under a plain name (its own, cut to safe
  // characters, for the log), then to the game.
  function handOver(file, maxBytes) {
    file.slice(0, maxBytes + 1).arrayBuffer().then(function (buffer) {
      const FS = Module.FS;
      const name = (file.name || "picture").replace(/[^A-Za-z0-9._-]+/g, "_").slice(-80);
      const path = PICKED_DIR + "/" + (++picked) + "-" + name;
      FS.mkdirTree(PICKED_DIR);
      FS.writeFile(path, new Uint8Array(buffer));
      Module.ccall("tessavel_picked_file", null, ["string"], [path]);
      // The game adds it in its next frame; what that writes goes to IndexedDB straight
      // after, not at the next periodic write, so a tab closed soon after keeps it.
      setTimeout(persist, 100);
    }).catch(function (e) {
      console.error("tessavel: the picked file could not be read", e);
    });
  }

  // After the first frame: the other screens' pictures and the music, the service worker
  // (which keeps the page itself for offline starts), and this build's files only in the cache.
  function afterFirstFrame() {
    page.firstFrame = performance.now();
    loading.hidden = true;
    // What installing the page needs (the browser fetches these at once) waits until now too.
    document.querySelector("link[rel=icon]").remove();
    for (const [rel, href] of [["manifest", "tessavel.webmanifest"], ["icon", "icon-192.png"], ["apple-touch-icon", "icon-192.png"]]) {
      const link = document.createElement("link");
      link.rel = rel;
      link.href = href;
      document.head.appendChild(link);
    }
    for (const name of ["screens", "music"]) fetchPack(name);
    if (navigator.serviceWorker && !params.has("no-worker")) {
      navigator.serviceWorker.register("tessavel-sw.js").catch((e) => console.error("tessavel: no offline copy", e));
    }
    if (window.caches) {
      const current = new Set(Object.keys(TESSAVEL_FILES).map(cacheKey));
      caches.open(CACHE).then((cache) => cache.keys().then((keys) => Promise.all(keys.map((request) => {
        const url = new URL(request.url);
        const key = url.pathname.slice(url.pathname.lastIndexOf("/") + 1) + url.search;
        return url.search.startsWith("?v=") && !current.has(key) ? cache.delete(request) : null;
      })))).catch(() => {});
    }
  }

  function start(files) {
    window.Module = {
      canvas: canvas,
      arguments: args,
      preRun: [mountDataDir],
      wasmBinary: files.get("tessavel.wasm"),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.log(text); },
      setStatus: function () {},
      monitorRunDependencies: function () {},
      getPreloadedPackage: function (name) {
        const data = packageData.get(name);
        packageData.delete(name);
        return data;
      },

      // The game's first frame is on the screen.
      tessavelFirstFrame: afterFirstFrame,
      // A frame's own work took this long.
      tessavelFrameWork: function (ms) {
        page.frames++;
        page.worstFrame = Math.max(page.worstFrame, ms);
      },

      // A package of late files (a quest's level pictures): fetched once, unpacked into the
      // assets folder, where the game picks the pictures up.
      tessavelFetchPack: fetchPack,

      // The preference store replaced this file: keep it where a write is done when it returns.
      tessavelKeepFile: function (path) {
        if (released) return;
        try {
          localStorage.setItem(KEPT + path, toBase64(Module.FS.readFile(path)));
        } catch (e) {
          console.error("tessavel: could not keep " + path, e);
        }
        persist();
      },

      // Shares the picture through the browser's share function, else downloads it.
      tessavelShare: function (path, subject, text) {
        let bytes;
        try {
          bytes = Module.FS.readFile(path);
        } catch (e) {
          console.error("tessavel: nothing to share at " + path, e);
          return false;
        }
        const name = path.slice(path.lastIndexOf("/") + 1) || "tessavel.png";
        const file = new File([bytes], name, { type: "image/png" });
        if (navigator.canShare && navigator.canShare({ files: [file] })) {
          navigator.share({ files: [file], title: subject, text: text }).catch(function () {});
          return true;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
        return true;
      },

      // Opens the browser's file picker (within the moment of the player's press that the game
      // is handling); the chosen file, at most maxBytes + 1 of its bytes, is written into the
      // scratch folder and handed to the game, which removes it after the import.
      tessavelPickFile: function (accept, maxBytes) {
        // Outside that moment (a gamepad's button is no gesture to the browser) the picker
        // would silently not open: say so, and the game tells the player.
        if (navigator.userActivation && !navigator.userActivation.isActive) return false;
        let input = document.getElementById("picker");
        if (!input) {
          input = document.createElement("input");
          input.type = "file";
          input.id = "picker";
          input.hidden = true;
          input.addEventListener("change", function () {
            const file = input.files && input.files[0];
            input.value = "";
            if (file) handOver(file, Number(input.dataset.maxBytes));
          });
          document.body.appendChild(input);
        }
        input.accept = accept;
        input.dataset.maxBytes = String(maxBytes);
        input.click();
        return true;
      },

      tessavelQuit: function () {
        persist();
        loading.hidden = false;
        bar.parentNode.hidden = true;
        status.textContent = "Tessavel has ended.";
      },
    };
    page.playing = true;
    runLoader("core", files.get("core.js"), files.get("core.data"));
    (0, eval)(decoder.decode(files.get("tessavel.js"))); // eslint-disable-line no-eval
  }

  Promise.all([firstFiles, mayPlay()]).then(([files]) => {
    status.textContent = "Starting…";
    start(new Map(files));
  }).catch((error) => {
    console.error("tessavel: the game could not start", error);
    status.textContent = "Tessavel could not start: " + (error && error.message ? error.message : error);
  });

  // Browsers start sound only after a gesture: resume the game's audio on the first one.
  function startSound() {
    const sdl = window.Module && window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === "running") {
      for (const type of ["pointerdown", "touchend", "keydown"]) removeEventListener(type, startSound, true);
    }
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) addEventListener(type, startSound, true);

  // Going to the background or away flushes the game's preferences (kept synchronously), and
  // whatever else was written reaches IndexedDB soon.
  function suspend() {
    if (released) return;
    if (window.Module && window.Module._tessavel_suspend && window.Module.calledRun) window.Module._tessavel_suspend();
    persist();
  }
  setInterval(() => { if (page.playing) persist(); }, 3000);
  document.addEventListener("visibilitychange", function () { if (document.hidden) suspend(); });
  addEventListener("pagehide", suspend);
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
})();
