// The web page in Debian's headless Chromium, as a player meets it: served from a local
// server, it shows the home screen after a download a phone can afford; Play, quest 0 and
// level 0 are opened with real pointer events at the canvas (quest 0's pictures are fetched
// then, not before); a hint is spent and the level is played to its panel by dragging each
// piece to its place, its picture is shared (downloaded here) and Next is pressed; after a
// reload the solve and the hint balance are still there, and a finger's tap works as the
// pointer. On My pictures the Add a picture button is pressed (by keys, then with the mouse)
// and the browser's file chooser answered: a PNG, a WebP and a JPEG turned by its EXIF orientation become five levels each
// (the JPEG stored upright), a text file named .png, a cut-off PNG and a file over the size
// limit are refused with nothing stored, and a level cut from the PNG is played to its panel;
// the pictures and that solve are still there after a reload.
//
// The page is opened with ?drive, which lets this script ask the game where things are
// (the drive protocol); the moves themselves are pointer events. Screenshots go to
// $TESSAVEL_WEB_SHOTS (default build-web/screenshots).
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

const FIRST_SCREEN_BUDGET = 8 * 1000 * 1000;
const SCREEN = { w: 720, h: 1280 };
const VIEWPORT = { width: 405, height: 720 }; // a phone's portrait page

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".json": "application/json" };

// A static server of build-web/ that counts the bytes it sends, per file.
function serve() {
  const sent = new Map();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname).replace(/^\/+/, "");
    const file = path.join(webDir, name);
    if (name.includes("..") || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const bytes = fs.readFileSync(file);
    sent.set(name, (sent.get(name) || 0) + bytes.length);
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                         "Content-Length": bytes.length, "Cache-Control": "no-store" });
    res.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, sent })));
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

describe("the web page", { timeout: 240000 }, () => {
  let server, sent, browser, page, userDir;
  const consoleLines = [];

  async function drive(request) {
    const line = await page.evaluate((l) => {
      if (!window.Module || !Module.calledRun) return null;
      return Module.ccall("tessavel_drive", "string", ["string"], [l]);
    }, JSON.stringify(request));
    if (line === null) throw new Error("the game is not running yet");
    return JSON.parse(line);
  }
  async function ok(request) {
    const answer = await drive(request);
    assert.equal(answer.ok, true, `${JSON.stringify(request)} answered ${JSON.stringify(answer)}`);
    return answer;
  }
  async function object(objectPath) {
    return (await ok({ cmd: "get", path: objectPath })).object;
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
  async function sceneName() {
    return (await drive({ cmd: "scene" })).name;
  }
  async function open() {
    await page.goto(`http://127.0.0.1:${server.address().port}/tessavel.html?drive`);
    await until("the home screen", async () => (await sceneName()) === "Home", 60);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  // Now and then the home screen asks for a rating first: "Not now".
  async function dismissRatePrompt() {
    if (!(await object("Canvas/RatePanel")).activeInHierarchy) return;
    await clickObject("Canvas/RatePanel/Card/LaterButton");
    await until("the rate prompt closed", async () => !(await object("Canvas/RatePanel")).activeInHierarchy);
  }
  // Drags each piece of a level (its "Data"'s third text, pieces as "cells-cells-...") to the
  // mean of its board cells with the mouse, and waits for the level-complete panel.
  async function playToPanel(pieces, shootDrag = false) {
    const list = pieces.split("-");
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
      const to = await toPage([tx, ty]);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let s = 1; s <= 12; ++s) {
        await page.mouse.move(from.x + ((to.x - from.x) * s) / 12, from.y + ((to.y - from.y) * s) / 12);
        await new Promise((r) => setTimeout(r, 16));
        if (shootDrag && k === 0 && s === 6) await page.screenshot({ path: path.join(shots, "drag.png") });
      }
      await new Promise((r) => setTimeout(r, 50));
      await page.mouse.up();
      await until(`piece ${k} placed`, async () =>
        (await ok({ cmd: "get", path: piece, component: "Compare" })).fields.Replace === true, 10);
    }
    await until("the level-complete panel", async () => (await object("UiCanvas/Panel")).activeInHierarchy, 20);
  }
  const fetchedPacks = () => [...sent.keys()].filter((n) => n.endsWith(".data")).sort();

  before(async () => {
    assert.ok(fs.existsSync(path.join(webDir, "tessavel.html")), `no page in ${webDir} (make web)`);
    fs.mkdirSync(shots, { recursive: true });
    ({ server, sent } = await serve());
    userDir = fs.mkdtempSync(path.join(os.tmpdir(), "tessavel-chromium-"));
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: userDir, args,
                                       defaultViewport: { ...VIEWPORT, deviceScaleFactor: 1, hasTouch: true } });
    page = await browser.newPage();
    page.on("console", (m) => consoleLines.push(m.text()));
    page.on("pageerror", (e) => consoleLines.push("page error: " + e.message));
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (userDir) fs.rmSync(userDir, { recursive: true, force: true });
    if (process.exitCode) console.log(consoleLines.slice(-40).join("\n"));
  });

  it("shows the home screen after a download a phone can afford", async () => {
    await open();
    const firstScreen = [...sent.values()].reduce((a, b) => a + b, 0);
    console.log(`first screen: ${firstScreen} bytes (${[...sent.keys()].sort().join(", ")})`);
    assert.ok(firstScreen <= FIRST_SCREEN_BUDGET, `the first screen downloads ${firstScreen} bytes`);
    assert.deepEqual(fetchedPacks(), ["core.data"]);
    await page.screenshot({ path: path.join(shots, "home.png") });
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
    assert.deepEqual(fetchedPacks(), ["core.data", "covers.data", "quest-0.data"]);
    await until("the pictures in place", async () => (await page.evaluate(() => Module.calledRun)) &&
      (await ok({ cmd: "log", since: 0 })).lines.every((l) => l.level !== "error"));
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: path.join(shots, "levels.png") });
  });

  it("plays quest 0 level 0 to its panel with the pointer", async () => {
    const level0 = (await ok({ cmd: "find", binding: "gameScene" })).paths[0];
    await clickObject(level0);
    await until("the game screen", async () => (await sceneName()) === "Game");
    await new Promise((r) => setTimeout(r, 500));

    const hint = (await ok({ cmd: "find", binding: "UseHint" })).paths[0];
    await clickObject(hint);
    await until("one hint spent", async () => (await ok({ cmd: "prefs" })).values.Hints === 9);

    await playToPanel(levels.Quest[0].Level[0].Data[2], true);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(shots, "panel.png") });
    // Share: this Chromium has no share function, so the picture is downloaded.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "tessavel-downloads-"));
    const cdp = await page.createCDPSession();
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
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await sceneName(), "Quests");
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
});
