// The web page in Debian's headless Chromium, as a phone player meets it (390 x 844 at
// device pixel ratio 3, touch), from a local server that sends the precompressed copies as
// real hosts do.
//
// On a first visit over a "Fast 3G" link (180 KB/s, 560 ms latency) at 4x CPU slowdown the
// home screen shows within the byte budget (its time is printed), its loading bar moving
// from the first second; the page is installable and its service worker controls it. Play, quest 0 and
// level 0 are opened with real pointer events at the canvas (quest 0's pictures are fetched
// then, not before); a hint is spent and the level is played to its panel by dragging each
// piece with a finger, which holds the piece a cell above itself, the game's worst frames
// while dragging and during the reveal measured (and printed) at 4x CPU; its picture is shared
// (downloaded here) and Next is pressed; after a reload the solve and the hint balance are
// still there, and a finger's tap works as the pointer. With the server gone the game starts
// and plays the opened quest; a quest never opened says it is offline and its pictures come,
// without a reload, once the server answers again; a package the server fails is tried again
// and says so meanwhile. The canvas fills portrait phones from 16:9 to 21:9 (the bars the
// game's portrait screen leaves are printed) and the page says to turn a phone held sideways. A second tab says the game is open elsewhere and takes over on a
// press, with the first tab's progress. On My pictures the Add a picture button is pressed
// (by keys, then with the mouse) and the browser's file chooser answered: a PNG, a WebP and
// a JPEG turned by its EXIF orientation become five levels each (the JPEG stored upright), a
// text file named .png, a cut-off PNG and a file over the size limit are refused with
// nothing stored, and a level cut from the PNG is played to its panel; the pictures and that
// solve are still there after a reload. No page ever throws an uncaught error.
//
// The page is opened with ?drive, which lets this script ask the game where things are
// (the drive protocol); the moves themselves are pointer and touch events. Screenshots go
// to $TESSAVEL_WEB_SHOTS (default build-web/screenshots).
//
//   node --test play.test.mjs      (tests/web/run.sh installs what it needs and runs it)

import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const webDir = path.resolve(process.env.TESSAVEL_WEB_DIR || path.join(root, "build-web"));
const shots = path.resolve(process.env.TESSAVEL_WEB_SHOTS || path.join(webDir, "screenshots"));
const levels = JSON.parse(fs.readFileSync(path.join(root, "assets", "data.json"), "utf8"));

// The budget of a first visit on the phone link. The goals below it are measured and
// printed, not yet held: the first frame at most 8 s after the page is asked for, the
// game's own work in any frame at most 16.7 ms at 4x CPU slowdown, and at most 5 % of a
// portrait phone's screen left to bars.
const FIRST_SCREEN_BYTES = 1.5 * 1000 * 1000;
const GOALS = { firstFrameSeconds: 8, frameMs: 16.7, bars: 0.05 };
const SCREEN = { w: 720, h: 1280 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FAST_3G = { download: 180 * 1000, upload: 84 * 1000, latency: 560 };
const NO_THROTTLING = { download: -1, upload: -1, latency: 0 };

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

// A static server of build-web/ as hosts serve it: FILE.br or FILE.gz with its
// Content-Encoding when the browser accepts it. It counts the bytes it sends per file, can
// refuse every connection (the link gone) and can answer a file with errors a number of times.
function serve() {
  const sent = new Map();
  const failing = new Map(); // file -> errors still to answer
  const state = { sent, failing, offline: false };
  const server = http.createServer((req, res) => {
    if (state.offline) {
      req.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname).replace(/^\/+/, "");
    const file = path.join(webDir, name);
    if (name.includes("..") || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    if (failing.get(name) > 0) {
      failing.set(name, failing.get(name) - 1);
      res.writeHead(503);
      res.end();
      return;
    }
    const accepts = (req.headers["accept-encoding"] || "").split(",").map((s) => s.trim().split(";")[0]);
    let body = file, encoding = null;
    for (const [token, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepts.includes(token) && fs.existsSync(file + ext)) {
        body = file + ext;
        encoding = token;
        break;
      }
    }
    const bytes = fs.readFileSync(body);
    sent.set(name, (sent.get(name) || 0) + bytes.length);
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                         "Content-Length": bytes.length, "Cache-Control": "no-cache", "Vary": "Accept-Encoding",
                         ...(encoding ? { "Content-Encoding": encoding } : {}) });
    res.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, state })));
}

function chromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$1"', "sh", name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

async function until(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    try {
      last = await check();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what} (last: ${last instanceof Error ? last.message : JSON.stringify(last)})`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe("the web page", { timeout: 420000 }, () => {
  let server, net, browser, page, userDir;
  const consoleLines = [];
  const pageErrors = [];
  const base = () => `http://127.0.0.1:${server.address().port}/`;

  async function drive(request, on = page) {
    const line = await on.evaluate((l) => {
      if (!window.Module || !Module.calledRun) return null;
      return Module.ccall("tessavel_drive", "string", ["string"], [l]);
    }, JSON.stringify(request));
    if (line === null) throw new Error("the game is not running yet");
    return JSON.parse(line);
  }
  async function ok(request, on = page) {
    const answer = await drive(request, on);
    assert.equal(answer.ok, true, `${JSON.stringify(request)} answered ${JSON.stringify(answer)}`);
    return answer;
  }
  async function object(objectPath, on = page) {
    return (await ok({ cmd: "get", path: objectPath }, on)).object;
  }
  // A point of the game's logical screen (y up) as a point of the page: the canvas fills it
  // and the game letterboxes its portrait screen inside.
  async function toPage([x, y]) {
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / SCREEN.w, box.height / SCREEN.h);
    return { x: box.left + (box.width - SCREEN.w * scale) / 2 + x * scale,
             y: box.top + (box.height - SCREEN.h * scale) / 2 + (SCREEN.h - y) * scale };
  }
  async function clickObject(objectPath) {
    const at = await toPage((await object(objectPath)).position);
    await page.mouse.click(at.x, at.y, { delay: 50 });
  }
  async function sceneName(on = page) {
    return (await drive({ cmd: "scene" }, on)).name;
  }
  async function open(on = page) {
    await on.goto(`${base()}tessavel.html?drive`);
    await until("the home screen", async () => (await sceneName(on)) === "Home", 60);
    await on.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  // Now and then the home screen asks for a rating first: "Not now".
  async function dismissRatePrompt() {
    if (!(await object("Canvas/RatePanel")).activeInHierarchy) return;
    await clickObject("Canvas/RatePanel/Card/LaterButton");
    await until("the rate prompt closed", async () => !(await object("Canvas/RatePanel")).activeInHierarchy);
  }
  // The phone: its screen, touch, and (when given) a CPU slowdown and a network link.
  async function phone(on, { cpu = 1, link = NO_THROTTLING } = {}) {
    const cdp = await on.createCDPSession();
    await on.setViewport(PHONE);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, downloadThroughput: link.download,
                                                          uploadThroughput: link.upload, latency: link.latency });
    return cdp;
  }
  async function newPage() {
    const p = await browser.newPage();
    p.on("console", (m) => consoleLines.push(m.text()));
    p.on("pageerror", (e) => pageErrors.push(e.message));
    return p;
  }
  // Drags each piece of a level (its "Data"'s third text, pieces as "cells-cells-...") to the
  // mean of its board cells, with the mouse or with a finger (held a cell below where the
  // piece is to go, as the piece floats that far above it), and waits for the panel.
  async function playToPanel(pieces, { finger = false, shootDrag = false, duringDrag = null } = {}) {
    const list = pieces.split("-");
    const lift = finger ? 88 : 0; // Drag::kFingerLift
    for (let k = 0; k < list.length; ++k) {
      const cells = list[k].split(",").map((c) => parseInt(c, 10));
      const piece = `Canvas/ColorTray/${k < 4 ? "Row0" : "Row1"}/Slot${k}/Piece`;
      const from = await toPage((await object(`${piece}/ColorBlock${cells[0]}`)).position);
      let tx = 0, ty = 0;
      for (const c of cells) {
        const p = (await object(`Canvas/Diagram/#${c - 1}`)).position;
        tx += p[0] / cells.length;
        ty += p[1] / cells.length;
      }
      const to = await toPage([tx, ty - lift]);
      const input = finger ? page.touchscreen : page.mouse;
      if (finger) await page.touchscreen.touchStart(from.x, from.y);
      else {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
      }
      for (let s = 1; s <= 12; ++s) {
        const at = { x: from.x + ((to.x - from.x) * s) / 12, y: from.y + ((to.y - from.y) * s) / 12 };
        if (finger) await page.touchscreen.touchMove(at.x, at.y);
        else await page.mouse.move(at.x, at.y);
        await sleep(16);
        if (k === 0 && s === 6) {
          if (shootDrag) await page.screenshot({ path: path.join(shots, finger ? "drag-finger.png" : "drag.png") });
          if (duringDrag) await duringDrag(piece, at);
        }
      }
      await sleep(50);
      if (finger) await input.touchEnd();
      else await page.mouse.up();
      await until(`piece ${k} placed`, async () =>
        (await ok({ cmd: "get", path: piece, component: "Compare" })).fields.Replace === true, 10);
    }
    await until("the level-complete panel", async () => (await object("UiCanvas/Panel")).activeInHierarchy, 20);
  }
  const fetchedPacks = () => [...net.sent.keys()].filter((n) => n.endsWith(".data")).sort();
  const pageState = (on = page) => on.evaluate(() => ({ ...window.tessavelPage, toast: document.getElementById("toast").hidden ? "" : document.getElementById("toast").textContent }));

  before(async () => {
    assert.ok(fs.existsSync(path.join(webDir, "tessavel.html")), `no page in ${webDir} (make web)`);
    fs.mkdirSync(shots, { recursive: true });
    ({ server, state: net } = await serve());
    userDir = fs.mkdtempSync(path.join(os.tmpdir(), "tessavel-chromium-"));
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: userDir, args,
                                       defaultViewport: PHONE });
    page = await newPage();
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (userDir) fs.rmSync(userDir, { recursive: true, force: true });
    if (process.exitCode) console.log(consoleLines.slice(-40).join("\n"));
  });

  it("shows the home screen in seconds on a phone's first visit, its bar moving from the first second", async () => {
    const cdp = await phone(page, { cpu: 4, link: FAST_3G });
    // Halfway through, a look at the loading bar.
    let shotTaken = false;
    const shootBar = (async () => {
      await until("the bar halfway", async () => {
        const share = await page.evaluate(() => (window.tessavelPage && window.tessavelPage.progress.length
          ? window.tessavelPage.progress[window.tessavelPage.progress.length - 1][1] : 0)).catch(() => 0);
        return share > 0.4;
      }, 60);
      await page.screenshot({ path: path.join(shots, "loading.png") });
      shotTaken = true;
    })().catch(() => {});
    await page.goto(`${base()}tessavel.html?drive`);
    const state = await until("the first frame", async () => {
      const s = await pageState();
      return s.firstFrame > 0 && s;
    }, 60);
    // What came over the link before the first frame, as the browser counts it (headers too).
    const transfers = await page.evaluate((before) => performance.getEntriesByType("navigation")
      .concat(performance.getEntriesByType("resource"))
      .filter((e) => e.startTime < before)
      .map((e) => [new URL(e.name).pathname.replace(/^.*\//, ""), e.transferSize]), state.firstFrame);
    const bytes = transfers.reduce((sum, [, n]) => sum + n, 0);
    console.log(`first frame after ${(state.firstFrame / 1000).toFixed(2)} s (goal ${GOALS.firstFrameSeconds} s), ` +
                `${bytes} bytes: ${transfers.map(([n, b]) => `${n} ${b}`).join(", ")}`);
    const moves = state.progress.filter(([, share]) => share > 0 && share < 1);
    console.log(`bar: first moved at ${state.progress[0][0]} ms; ${moves.length} steps before it filled`);
    await shootBar;
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await cdp.send("Network.emulateNetworkConditions", { offline: false, downloadThroughput: -1, uploadThroughput: -1, latency: 0 });
    assert.ok(bytes <= FIRST_SCREEN_BYTES, `the first screen downloads ${bytes} bytes`);
    assert.deepEqual(transfers.map(([n]) => n).sort(), ["core.data", "core.js", "tessavel.html", "tessavel.js", "tessavel.wasm"]);
    assert.ok(state.progress[0][0] <= 1000 && state.progress[0][1] > 0, `the bar first moved at ${state.progress[0][0]} ms`);
    assert.ok(moves.length >= 10, `the bar moved ${moves.length} times`);
    assert.ok(shotTaken, "no look at the bar on its way");
    assert.ok([...net.sent.keys()].every((n) => !n.startsWith("quest-")), "no quest's pictures before it is opened");
    await until("the home screen", async () => (await sceneName()) === "Home");
    await page.screenshot({ path: path.join(shots, "home.png") });
  });

  it("is installable, and its service worker controls the page", async () => {
    await until("a controlling service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller), 30);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send("Page.getAppManifest");
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, "standalone");
    assert.equal(parsed.orientation, "portrait");
    assert.deepEqual(parsed.icons.map((i) => i.sizes), ["192x192", "512x512"]);
    // After the first frame the other screens' pictures and the music follow.
    await until("the other screens and the music", async () => fetchedPacks().includes("screens.data") && fetchedPacks().includes("music.data"), 60);
  });

  it("fetches a quest's pictures when the quest is opened, not before", async () => {
    await dismissRatePrompt();
    await clickObject("Canvas/Play");
    await until("the quest screen", async () => (await sceneName()) === "Quests");
    await until("the quests' covers", async () => fetchedPacks().includes("covers.data"));
    assert.ok(!fetchedPacks().some((n) => n.startsWith("quest-")), `fetched ${fetchedPacks()}`);
    const quest0 = (await ok({ cmd: "find", name: "Quest0" })).paths[0];
    await clickObject(quest0);
    await until("the level list", async () => (await sceneName()) === "Levels");
    await until("quest 0's pictures", async () => fetchedPacks().includes("quest-0.data"));
    assert.deepEqual(fetchedPacks(), ["core.data", "covers.data", "music.data", "quest-0.data", "screens.data"]);
    await until("the pictures in place", async () => (await page.evaluate(() => Module.calledRun)) &&
      (await ok({ cmd: "log", since: 0 })).lines.every((l) => l.level !== "error"));
    await sleep(500);
    await page.screenshot({ path: path.join(shots, "levels.png") });
  });

  it("plays quest 0 level 0 to its panel with a finger, the piece held above it, its frames measured at 4x CPU", async () => {
    const level0 = (await ok({ cmd: "find", binding: "gameScene" })).paths[0];
    await clickObject(level0);
    await until("the game screen", async () => (await sceneName()) === "Game");
    await sleep(500);

    const hint = (await ok({ cmd: "find", binding: "UseHint" })).paths[0];
    await clickObject(hint);
    await until("one hint spent", async () => (await ok({ cmd: "prefs" })).values.Hints === 9);
    await sleep(1500); // the hint's own animation

    const cdp = await phone(page, { cpu: 4 });
    await page.evaluate(() => { window.tessavelPage.worstFrame = 0; });
    let lifted = null;
    await playToPanel(levels.Quest[0].Level[0].Data[2], {
      finger: true, shootDrag: true,
      duringDrag: async (piece, at) => {
        // The piece is drawn a cell above the finger, not under it.
        await sleep(150);
        const [x, y] = (await object(piece)).position;
        const p = await toPage([x, y]);
        lifted = { finger: at, piece: p };
      },
    });
    const dragFrames = await page.evaluate(() => window.tessavelPage.worstFrame);
    await page.evaluate(() => { window.tessavelPage.worstFrame = 0; });
    await sleep(3500); // the picture grows in, the praise, the panel
    const revealFrames = await page.evaluate(() => window.tessavelPage.worstFrame);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    console.log(`worst frame at 4x CPU: ${dragFrames.toFixed(1)} ms dragging, ${revealFrames.toFixed(1)} ms in the reveal ` +
                `(goal ${GOALS.frameMs} ms)`);
    console.log(`finger at ${JSON.stringify(lifted.finger)}, piece drawn at ${JSON.stringify(lifted.piece)}`);
    const scale = PHONE.width / SCREEN.w;
    assert.ok(Math.abs(lifted.piece.x - lifted.finger.x) < 2, "the piece stays over the finger's column");
    assert.ok(Math.abs(lifted.finger.y - lifted.piece.y - 88 * scale) < 2, `the piece is not a cell above the finger`);
    await page.screenshot({ path: path.join(shots, "panel.png") });
    assert.ok(dragFrames > 0 && revealFrames > 0, "the frames were measured");

    // Share: this Chromium has no share function, so the picture is downloaded.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tessavel-downloads-"));
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await clickObject("UiCanvas/Panel/Card/Share");
    const shared = path.join(downloads, "screenshot.png");
    await until("the shared picture downloaded", async () => fs.existsSync(shared) && fs.statSync(shared).size > 0, 15);
    assert.deepEqual([...fs.readFileSync(shared).subarray(1, 4)], [0x50, 0x4e, 0x47]); // "PNG"
    fs.rmSync(downloads, { recursive: true, force: true });
    // Next records the solve and opens level 1.
    await clickObject("UiCanvas/Panel/Card/Next");
    await until("level 1", async () => (await ok({ cmd: "prefs" })).values.levelNumber0 === 1);
    const values = (await ok({ cmd: "prefs" })).values;
    assert.equal(values.Solved00, 1);
    assert.equal(values.Hints, 9);
  });

  it("keeps the solve and the hint balance across a reload", async () => {
    await open();
    const prefs = await ok({ cmd: "prefs" });
    assert.equal(prefs.values.Solved00, 1, JSON.stringify(prefs));
    assert.equal(prefs.values.Hints, 9, JSON.stringify(prefs));
    assert.equal(prefs.flushed.Solved00, 1, "read from the saved file");
  });

  it("takes a finger as the pointer, one tap one press", async () => {
    await dismissRatePrompt();
    const at = await toPage((await object("Canvas/Play")).position);
    await page.touchscreen.tap(at.x, at.y);
    await until("the quest screen", async () => (await sceneName()) === "Quests");
    // A tap must not also arrive as a mouse click, which would press what the quest screen
    // has under the finger.
    await sleep(1000);
    assert.equal(await sceneName(), "Quests");
  });

  it("starts and plays an opened quest offline; a quest never opened says so and comes once the link is back", async () => {
    const cdp = await page.createCDPSession();
    net.offline = true;
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await open();
    await dismissRatePrompt();
    await clickObject("Canvas/Play");
    await until("the quest screen", async () => (await sceneName()) === "Quests");
    const quest0 = (await ok({ cmd: "find", name: "Quest0" })).paths[0];
    await clickObject(quest0);
    await until("the level list", async () => (await sceneName()) === "Levels");
    const level1 = (await ok({ cmd: "find", binding: "gameScene" })).paths[1];
    await clickObject(level1);
    await until("the game screen", async () => (await sceneName()) === "Game");
    await playToPanel(levels.Quest[0].Level[1].Data[2]);
    await sleep(1000);
    await page.screenshot({ path: path.join(shots, "offline-panel.png") });
    assert.equal((await pageState()).toast, "", "nothing was missing");

    // Quest 1 was never opened: its level list says the pictures wait for the link.
    await clickObject("UiCanvas/Panel/Card/Levels");
    await until("the level list", async () => (await sceneName()) === "Levels");
    await ok({ cmd: "load", scene: 1 });
    await until("the quest screen", async () => (await sceneName()) === "Quests");
    const quest1 = (await ok({ cmd: "find", name: "Quest1" })).paths[0];
    await clickObject(quest1);
    await until("the level list", async () => (await sceneName()) === "Levels");
    const offline = await until("the offline toast", async () => (await pageState()).toast, 15);
    assert.match(offline, /offline/);
    await page.screenshot({ path: path.join(shots, "offline-quest.png") });

    // The link comes back, but the server fails the package twice more: tried again until
    // it comes, without a reload.
    net.failing.set("quest-1.data", 2);
    net.offline = false;
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await until("the server's errors shown", async () => /trying again/.test((await pageState()).toast), 20);
    await until("quest 1's pictures", async () => (await pageState()).toast === "" && fetchedPacks().includes("quest-1.data"), 60);
    assert.equal(net.failing.get("quest-1.data"), 0);
    assert.ok((await pageState()).failures["quest-1"] >= 3, "offline tries and the server's errors");
    await sleep(800);
    await page.screenshot({ path: path.join(shots, "back-online.png") });
  });

  it("fills the page on portrait phones from 16:9 to 21:9, and says to turn a phone held sideways", async () => {
    await ok({ cmd: "load", scene: 0 });
    await until("the home screen", async () => (await sceneName()) === "Home");
    for (const [name, width, height] of [["16x9", 360, 640], ["19.5x9", 390, 844], ["21x9", 360, 840]]) {
      await page.setViewport({ ...PHONE, width, height });
      await sleep(600);
      const box = await page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return { width: r.width, height: r.height };
      });
      const scale = Math.min(box.width / SCREEN.w, box.height / SCREEN.h);
      const bars = Math.max(1 - (SCREEN.w * scale) / box.width, 1 - (SCREEN.h * scale) / box.height);
      console.log(`${name}: ${(bars * 100).toFixed(1)} % of the screen is bars (goal ${GOALS.bars * 100} %)`);
      await page.screenshot({ path: path.join(shots, `fit-${name}.png`) });
      assert.ok(box.width === width && box.height === height, `${name}: the canvas does not fill the page`);
    }
    await page.setViewport({ ...PHONE, width: 844, height: 390, isLandscape: true });
    await sleep(600);
    const turn = await page.evaluate(() => {
      const e = document.getElementById("turn");
      return { shown: getComputedStyle(e).display !== "none", text: e.textContent.trim() };
    });
    await page.screenshot({ path: path.join(shots, "landscape.png") });
    assert.deepEqual(turn, { shown: true, text: "Turn your phone upright to play." });
    await page.setViewport(PHONE);
    await sleep(300);
  });

  it("lets one tab play: a second says so and takes over with the first's progress", async () => {
    const second = await newPage();
    await second.goto(`${base()}tessavel.html?drive`);
    await until("the other-tab notice", () => second.evaluate(() => !document.getElementById("elsewhere").hidden), 30);
    assert.equal(await second.evaluate(() => !!(window.Module && Module.calledRun)), false, "a second game ran");
    await second.screenshot({ path: path.join(shots, "tab-elsewhere.png") });
    // The first tab solves something now: the second must see it when it takes over.
    await ok({ cmd: "setpref", key: "Hints", int: 7 });
    await second.click("#elsewhere-button");
    await until("the second tab playing", async () => (await sceneName(second).catch(() => "")) === "Home", 60);
    assert.equal((await ok({ cmd: "prefs" }, second)).values.Hints, 7);
    assert.equal((await ok({ cmd: "prefs" }, second)).values.Solved00, 1);
    const first = await page.evaluate(() => ({ playing: window.tessavelPage.playing, notice: !document.getElementById("elsewhere").hidden,
                                                text: document.getElementById("elsewhere-text").textContent }));
    assert.deepEqual(first, { playing: false, notice: true, text: "Tessavel is now open in another tab." });
    // Whatever the stopped first tab still holds, it writes nothing over the second's.
    await ok({ cmd: "setpref", key: "Hints", int: 3 });
    await ok({ cmd: "flush" });
    await ok({ cmd: "setpref", key: "Hints", int: 8 }, second);
    await ok({ cmd: "flush" }, second);
    await page.screenshot({ path: path.join(shots, "tab-taken.png") });
    await page.close();
    page = second;
    await open();
    assert.equal((await ok({ cmd: "prefs" })).values.Hints, 8);
    await ok({ cmd: "setpref", key: "Hints", int: 9 });
    await ok({ cmd: "flush" });
  });

  it("adds pictures through the browser's file chooser and plays one of their levels", async () => {
    await open();
    await dismissRatePrompt();
    await clickObject("Canvas/MyPictures");
    await until("My pictures", async () => (await sceneName()) === "MyPictures");
    assert.equal((await object("Canvas/EmptyNote/WithPicker")).activeInHierarchy, true);
    assert.equal((await object("Canvas/AddHint")).activeInHierarchy, false, "the page has no drop");
    await new Promise((r) => setTimeout(r, 300));
    await page.screenshot({ path: path.join(shots, "mypics-empty.png") });

    // The files, as a browser writes them: a landscape as PNG and WebP, and a picture whose
    // left half is red and right half blue as a JPEG with an EXIF block saying it is to be
    // shown turned a quarter clockwise (orientation 6, as a phone held upright writes it).
    const made = await page.evaluate(async () => {
      const canvas = (w, h, draw) => {
        const c = document.createElement("canvas");
        c.width = w;
        c.height = h;
        draw(c.getContext("2d"), w, h);
        return c;
      };
      const landscape = (sky) => (g, w, h) => {
        const air = g.createLinearGradient(0, 0, 0, h * 0.6);
        air.addColorStop(0, sky);
        air.addColorStop(1, "#f6d9a8");
        g.fillStyle = air;
        g.fillRect(0, 0, w, h);
        g.fillStyle = "#f7c948";
        g.beginPath();
        g.arc(w * 0.7, h * 0.3, h * 0.12, 0, 2 * Math.PI);
        g.fill();
        g.fillStyle = "#4f9a4a";
        g.beginPath();
        g.moveTo(0, h);
        g.quadraticCurveTo(w * 0.3, h * 0.35, w * 0.6, h * 0.65);
        g.quadraticCurveTo(w * 0.85, h * 0.5, w, h * 0.6);
        g.lineTo(w, h);
        g.fill();
        g.fillStyle = "#2f6f3a";
        g.fillRect(0, h * 0.85, w, h * 0.15);
      };
      const halves = (g, w, h) => {
        g.fillStyle = "#dc1e1e";
        g.fillRect(0, 0, w / 2, h);
        g.fillStyle = "#1e1edc";
        g.fillRect(w / 2, 0, w / 2, h);
      };
      const bytes = (c, type) => new Promise((resolve) => c.toBlob(async (b) => resolve([...new Uint8Array(await b.arrayBuffer())]), type, 0.92));
      return { png: await bytes(canvas(480, 360, landscape("#5b8fd9")), "image/png"),
               webp: await bytes(canvas(400, 300, landscape("#8a5bd9")), "image/webp"),
               jpeg: await bytes(canvas(80, 40, halves), "image/jpeg") };
    });
    const exif = Buffer.from([0xff, 0xe1, 0, 34, 0x45, 0x78, 0x69, 0x66, 0, 0, 0x49, 0x49, 0x2a, 0, 8, 0, 0, 0,
                              1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0]);
    const jpeg = Buffer.from(made.jpeg);
    const files = fs.mkdtempSync(path.join(os.tmpdir(), "tessavel-picks-"));
    const write = (name, bytes) => {
      fs.writeFileSync(path.join(files, name), bytes);
      return path.join(files, name);
    };
    const png = write("meadow.png", Buffer.from(made.png));
    const webp = write("dusk.webp", Buffer.from(made.webp));
    const turned = write("phone.jpg", Buffer.concat([jpeg.subarray(0, 2), exif, jpeg.subarray(2)]));
    // Refused, each with its toast: a text file named .png, a PNG cut short, and a file over
    // the 64 MiB limit (of which the page reads only one byte more than the limit).
    const refused = [
      [write("notes.png", "not a picture, only a name that says so\n"), "This file is not a picture (PNG, JPEG or WebP)"],
      [write("cut.png", Buffer.from(made.png).subarray(0, Math.floor(made.png.length / 2))), "This picture is damaged and cannot be read"],
      [write("huge.png", Buffer.concat([Buffer.from(made.png), Buffer.alloc(65 << 20)])), "This picture is too large"],
    ];

    const stored = () => page.evaluate(() => {
      const FS = Module.FS;
      const ids = FS.analyzePath("/data/pictures").exists ? FS.readdir("/data/pictures")
        .filter((n) => n.endsWith(".levels.json")).map((n) => n.slice(0, -".levels.json".length)) : [];
      return { ids, scratch: FS.analyzePath("/tmp/picked").exists ? FS.readdir("/tmp/picked").filter((n) => n[0] !== ".") : [] };
    });
    const toast = async () => (await object("Canvas/Toast/Label")).text;
    // Presses Add a picture with the mouse, or with the keys (the ring from the back button
    // down to it, then Enter: a key is a gesture too), and answers the chooser with `file`.
    async function pick(file, byKeys = false) {
      const chooser = page.waitForFileChooser({ timeout: 5000 });
      if (byKeys) {
        for (const key of ["ArrowDown", "ArrowDown", "Enter"]) {
          await page.keyboard.press(key);
          await new Promise((r) => setTimeout(r, 100));
        }
      } else {
        await clickObject("Canvas/AddPicture");
      }
      const opened = await chooser;
      assert.equal(await page.evaluate(() => document.getElementById("picker").accept), "image/png,image/jpeg,image/webp");
      await opened.accept([file]);
    }
    const ids = {};
    for (const [kind, file] of [["png", png], ["webp", webp], ["jpeg", turned]]) {
      const before = (await stored()).ids;
      await pick(file, kind === "png");
      const after = await until(`the ${kind} added`, async () => {
        const now = await stored();
        return now.ids.length === before.length + 1 && now;
      });
      ids[kind] = after.ids.find((id) => !before.includes(id));
      assert.equal(await toast(), "Picture added: five new levels in My pictures");
      assert.deepEqual(after.scratch, [], "the picked file's copy outlived its import");
      const levelsFile = await page.evaluate((id) => Module.FS.readFile(`/data/pictures/${id}.levels.json`, { encoding: "utf8" }), ids[kind]);
      assert.equal(JSON.parse(levelsFile).Quest[0].Level.length, 5);
    }
    // The JPEG is stored upright: its left half (red) on top.
    const corners = await page.evaluate(async (id) => {
      const bitmap = await createImageBitmap(new Blob([Module.FS.readFile(`/data/pictures/${id}.png`)], { type: "image/png" }));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const at = (x, y) => [...g.getImageData(x, y, 1, 1).data].slice(0, 3);
      return { size: [bitmap.width, bitmap.height], topRight: at(340, 100), bottomLeft: at(90, 400) };
    }, ids.jpeg);
    assert.deepEqual(corners.size, [432, 504]);
    assert.ok(corners.topRight[0] > 150 && corners.topRight[2] < 100, `top right ${corners.topRight}: not red`);
    assert.ok(corners.bottomLeft[2] > 150 && corners.bottomLeft[0] < 100, `bottom left ${corners.bottomLeft}: not blue`);

    for (const [file, message] of refused) {
      await pick(file);
      await until(`${path.basename(file)} refused`, async () => (await toast()) === message);
      assert.deepEqual((await stored()).ids.sort(), Object.values(ids).sort(), `something was stored for ${file}`);
      assert.deepEqual((await stored()).scratch, []);
    }
    await new Promise((r) => setTimeout(r, 300));
    await page.screenshot({ path: path.join(shots, "mypics-added.png") });
    fs.rmSync(files, { recursive: true, force: true });

    // The PNG's first level, newest first in the list: the JPEG's row, the WebP's, then the PNG's.
    const rows = (await ok({ cmd: "find", component: "MyPictureRow" })).paths;
    let row;
    for (const r of rows) if ((await ok({ cmd: "get", path: r, component: "MyPictureRow" })).fields.picture === ids.png) row = r;
    assert.ok(row, `no row for ${ids.png} among ${rows}`);
    await clickObject(`${row}/Level0`);
    await until("the game screen", async () => (await sceneName()) === "Game");
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: path.join(shots, "mypics-level.png") });
    const level = JSON.parse(await page.evaluate((id) => Module.FS.readFile(`/data/pictures/${id}.levels.json`, { encoding: "utf8" }), ids.png));
    await playToPanel(level.Quest[0].Level[0].Data[2]);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(shots, "mypics-panel.png") });
    await clickObject("UiCanvas/Panel/Card/Next");
    await until("the level recorded", async () => (await ok({ cmd: "prefs" })).values[`MyPictures.${ids.png}.solved0`] === 1);

    // After a reload the pictures and the solve are still there (the data directory's
    // IndexedDB copy).
    await open();
    assert.deepEqual((await stored()).ids.sort(), Object.values(ids).sort());
    assert.equal((await ok({ cmd: "prefs" })).values[`MyPictures.${ids.png}.solved0`], 1);
  });

  it("throws no uncaught error on any page", () => {
    assert.deepEqual(pageErrors, []);
  });
});
