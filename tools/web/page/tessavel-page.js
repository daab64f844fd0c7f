// The page's part of the web game: starts it with the right options, keeps its data
// directory in the browser's persistent storage, fetches the quests' picture packages when
// the game asks for them, starts the sound on the first touch, shares or downloads
// pictures, and opens the file picker for My pictures. The game calls the Module.tessavel*
// functions below.
"use strict";

(function () {
  const DATA_DIR = "/data";
  const PICKED_DIR = "/tmp/picked"; // the picked files' scratch folder, in memory only
  const KEPT = "tessavel-file:"; // local-storage keys of files kept synchronously
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const params = new URLSearchParams(location.search);

  const args = ["--assets", "/assets", "--data-dir", DATA_DIR,
                "--window-size", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight)];
  // The browser test asks the game where things are through the drive protocol.
  if (params.has("drive")) args.push("--drive");

  let syncing = false, syncAgain = false;
  // Writes the data directory back to IndexedDB, one write at a time.
  function persist() {
    if (!Module.FS || !Module.FS.syncfs) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("tessavel: could not write the saved data", error);
      if (syncAgain) { syncAgain = false; persist(); }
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

  const fetched = new Set();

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

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountDataDir],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) { if (status.textContent !== "Tessavel has ended.") status.textContent = text ? "Loading…" : ""; },
    onRuntimeInitialized: function () { status.textContent = ""; },
    monitorRunDependencies: function (left) { status.textContent = left ? "Loading…" : ""; },

    // A package of late files (a quest's level pictures): fetched once, unpacked into the
    // assets folder, where the game picks the pictures up.
    tessavelFetchPack: function (name) {
      if (!/^[a-z0-9-]+$/.test(name) || fetched.has(name)) return;
      fetched.add(name);
      const script = document.createElement("script");
      script.src = name + ".js";
      script.onerror = function () { fetched.delete(name); console.error("tessavel: could not fetch " + name); };
      document.body.appendChild(script);
    },

    // The preference store replaced this file: keep it where a write is done when it returns.
    tessavelKeepFile: function (path) {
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
      status.textContent = "Tessavel has ended.";
    },
  };

  // Browsers start sound only after a gesture: resume the game's audio on the first one.
  function startSound() {
    const sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === "running") {
      for (const type of ["pointerdown", "touchend", "keydown"]) removeEventListener(type, startSound, true);
    }
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) addEventListener(type, startSound, true);

  // Going to the background or away flushes the game's preferences (kept synchronously), and
  // whatever else was written reaches IndexedDB soon.
  function suspend() {
    if (window.Module._tessavel_suspend && window.Module.calledRun) window.Module._tessavel_suspend();
    persist();
  }
  setInterval(persist, 3000);
  document.addEventListener("visibilitychange", function () { if (document.hidden) suspend(); });
  addEventListener("pagehide", suspend);
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
})();
