// The browser build in headless Chromium at a phone's shape, reached at a network name over plain
// HTTP (no secure context: no Web Locks, no SharedArrayBuffer, no service worker), driven by real
// touch events at the rectangles the driver reports: the pistol cards' pictures drawn by WebGL2, a
// pistol bought by touch (fullscreen and the landscape lock asked for, the sound started, a vibration asked, the copy stored at once), room 0 entered by touch
// (no keys panel on a screen without keys), the stick and Fire held by two fingers at once, the stick and the look area dragged apart by two
// thumbs (no pinch: the field of view stays), the match standing still while the phone is upright,
// the page hidden or the pause menu open, a kill paid through `hit`, the coins and the pistol
// kept across a reload, driver lines up to the limit and past it, a second tab on the same
// profile waiting and then taking over, a bad profile name refused, a browser without WebGL2 told
// so; at the loopback address a storage that is full; then over HTTPS, installed, a second tab
// taking over by the Web Lock, and started with the server gone.
// usage: node web/test/webTest.mjs BUILD_FOLDER
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { certificateFor } from "../serve.mjs";
import { drive, networkName, openPage, phone, ready, sleep, startBrowser, until } from "./browser.mjs";
import { readPng } from "./png.mjs";

const folder = process.argv[2];
const profile = `test-${process.pid}-${Date.now()}`;
const results = [];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// Fingers as the phone's screen sends them: every finger down is listed in each event.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
  async send(type) {
    const touchPoints = [...this.down].map(([id, at]) => ({ id, x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async press(id, x, y) { this.down.set(id, { x, y }); await this.send("touchStart"); }
  async move(id, x, y) { this.down.set(id, { x, y }); await this.send("touchMove"); }
  async lift(id) {
    this.down.delete(id);
    await this.send(this.down.size ? "touchEnd" : "touchEnd");
  }
}

// The middle of a rectangle the driver reports in the canvas's pixels, in CSS pixels.
const middle = (rect) => ({ x: (rect[0] + rect[2]) / 2 / phone.deviceScaleFactor,
                            y: (rect[1] + rect[3]) / 2 / phone.deviceScaleFactor });

// A tap at the middle of a shown widget, once the driver reports it laid out.
async function tap(page, fingers, path) {
  const shown = await until(page, { op: "get", path }, (answer) => answer.activeInHierarchy && answer.rect,
                            `${path} shown`);
  const at = middle(shown.rect);
  await fingers.press(1, at.x, at.y);
  await sleep(80);
  await fingers.lift(1);
  await sleep(80);
}

const fieldOfView = async (page) => (await drive(page, { op: "get", path: "MainCamera" })).fields.Camera.fieldOfView;

const pref = async (page, key) => (await drive(page, { op: "pref", key })).value;

// What a card's picture shows on the page: how many colours, and its pixels to compare.
function pictureIn(png, rect) {
  const colours = new Set();
  const pixels = [];
  for (let y = Math.ceil(rect[1]) + 3; y < Math.floor(rect[3]) - 3; y += 2)
    for (let x = Math.ceil(rect[0]) + 3; x < Math.floor(rect[2]) - 3; x += 2) {
      const [r, g, b] = png.at(x, y);
      colours.add((r << 16) | (g << 8) | b);
      pixels.push([r, g, b]);
    }
  return { colours: colours.size, pixels };
}

const pageFiles = ["index.html", "arena.js", "arena.wasm", "arena.data", "manifest.webmanifest", "icon-192.png",
                   "icon-512.png", "favicon.ico", "sw.js"];

// Screen orientation locks asked for, recorded in place of the browser's (a headless browser has
// no screen to turn), with whether the page was fullscreen by then.
function recordOrientationLocks() {
  window.orientationLocks = [];
  screen.orientation.lock = (orientation) => {
    window.orientationLocks.push({ orientation, fullscreen: Boolean(document.fullscreenElement) });
    return Promise.resolve();
  };
}

const pageText = (page, id) => page.$eval(id, (element) => (element.classList.contains("shown") ? element.textContent : ""));

async function main() {
  const certificates = mkdtempSync(join(tmpdir(), "arena-certificate-"));
  // Over HTTPS a copy of the page's files is served, so that a new build can be put in its place.
  const served = mkdtempSync(join(tmpdir(), "arena-served-"));
  for (const file of pageFiles) copyFileSync(join(folder, file), join(served, file));
  const { browser, base, loopbackBase, secureBase, stopSecure, close } =
    await startBrowser(folder, certificateFor(certificates, [networkName]), served);
  const url = `${base}?profile=${profile}`;
  let page;
  try {
    page = await openPage(browser, url, phone, recordOrientationLocks);
    const cdp = await page.createCDPSession();
    let fingers = new Fingers(cdp);
    const pistol = "Canvas/Shops/PistolShop/Items/P01/Panel";

    await check("the page draws its first frame at a network name over plain HTTP", async () => {
      const context = await page.evaluate(() => ({ secure: isSecureContext, shared: typeof SharedArrayBuffer,
                                                   locks: Boolean(navigator.locks) }));
      expect(!context.secure && context.shared === "undefined" && !context.locks,
             `the page is not where a phone meets it: ${JSON.stringify(context)}`);
      await ready(page);
      const before = await page.evaluate(() => ({ fullscreen: Boolean(document.fullscreenElement), locks: window.orientationLocks }));
      expect(!before.fullscreen && before.locks.length === 0, `before any touch: ${JSON.stringify(before)}`);
    });
    await check("the pistol cards show their pistols' pictures", async () => {
      await drive(page, { op: "setpref", key: "COINS", type: "int", value: 400 }); // before the menu reads it
      await until(page, { op: "scene" }, (answer) => answer.buildIndex === 1, "the menu");
      await tap(page, fingers, "Canvas/Shops/ShopMenu/OpenPistolShop");
      await sleep(300);
      const cards = [];
      for (const code of ["P01", "P02"]) {
        const icon = await drive(page, { op: "get", path: `Canvas/Shops/PistolShop/Items/${code}/Panel/PanelBuy/Title/Icon` });
        cards.push({ code, rect: icon.rect });
      }
      const png = readPng(Buffer.from(await page.screenshot({ type: "png" })));
      const [first, second] = cards.map((card) => ({ ...card, ...pictureIn(png, card.rect) }));
      for (const card of [first, second])
        expect(card.colours >= 24, `${card.code}'s picture has ${card.colours} colours: a plain square`);
      const differing = first.pixels.filter((p, i) => second.pixels[i] &&
        Math.abs(p[0] - second.pixels[i][0]) + Math.abs(p[1] - second.pixels[i][1]) + Math.abs(p[2] - second.pixels[i][2]) > 24).length;
      expect(differing > first.pixels.length / 50, `P01's and P02's pictures differ in only ${differing} pixels`);
    });
    await check("the shop's and the top bar's buttons are a fingertip's 44 CSS px on the page", async () => {
      const perCss = await page.evaluate(() => {
        const canvas = document.querySelector("canvas");
        return canvas.width / canvas.getBoundingClientRect().width;
      });
      const sizes = [];
      for (const path of ["Canvas/OpenAccount", "Canvas/OpenCoinPanel", "Canvas/Shops/PistolShop/Close",
                          `${pistol}/PanelBuy/OpenConfirm`]) {
        const rect = (await drive(page, { op: "get", path })).rect;
        sizes.push([path, Math.min(rect[2] - rect[0], rect[3] - rect[1]) / perCss]);
      }
      const small = sizes.filter(([, css]) => css < 44);
      expect(small.length === 0, `too small to tap: ${small.map(([path, css]) => `${path} ${css.toFixed(1)} px`).join(", ")}`);
    });
    await check("the first touch asks for fullscreen, then for the landscape lock", async () => {
      expect(await page.evaluate(() => Boolean(document.fullscreenElement)), "the page is not fullscreen");
      const locks = await page.evaluate(() => window.orientationLocks);
      expect(JSON.stringify(locks) === JSON.stringify([{ orientation: "landscape", fullscreen: true }]),
             `the orientation locks asked: ${JSON.stringify(locks)}`);
    });
    await check("the sound runs after the first touch, the menu's music playing", async () => {
      const state = await page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? "missing");
      expect(state === "running", `the audio context is ${state}`);
      const heard = await drive(page, { op: "audio" });
      expect(heard.music.track === "menu" && heard.music.volume > 0, `the music: ${JSON.stringify(heard.music)}`);
    });
    await check("a pistol is bought by touch and stored in IndexedDB within 50 ms of its commit", async () => {
      await tap(page, fingers, `${pistol}/PanelBuy/OpenConfirm`);
      await tap(page, fingers, `${pistol}/panelConfirm/Buy`);
      await until(page, { op: "pref", key: "COINS" }, (answer) => answer.value === 150, "the 250 coins paid");
      expect((await pref(page, "PISTOLDATA"))[1] === "1", "the pistol is owned");
      await page.evaluate(() => window.arena.saved());
      const { lastCopyMs } = await page.evaluate(() => window.arena.storage());
      await tap(page, fingers, "Canvas/Shops/PistolShop/Close");
      console.log(`     the copy was stored ${lastCopyMs?.toFixed(1)} ms after the frame committed it`);
      expect(lastCopyMs !== null && lastCopyMs <= 50, `the copy took ${lastCopyMs} ms`);
      const asked = (await drive(page, { op: "audio" })).vibrations;
      expect(asked.some((each) => each.reason === "buy"), `the buy asked for no vibration: ${JSON.stringify(asked)}`);
    });
    await check("Play and room 0's card enter the match by touch", async () => {
      await tap(page, fingers, "Canvas/RoomMenu/OpenRooms");
      await tap(page, fingers, "Canvas/RoomMenu/RoomsPanel/Room0");
      await until(page, { op: "scene" }, (answer) => answer.buildIndex >= 2, "the match", 60000);
      await until(page, { op: "get", path: "TouchControlsCanvas/FireButton" }, (answer) => answer.activeInHierarchy,
                  "the touch controls");
    });
    await check("a screen touched by fingers alone shows no keys panel over the first match", async () => {
      const hint = await drive(page, { op: "get", path: "Hud/KeysHint" });
      const keys = await drive(page, { op: "get", path: "Hud/KeysHint/Keys" });
      expect(!hint.fields.KeysHint.shown && !keys.active, "the keys panel shows over the match");
      expect((await drive(page, { op: "device" })).keyboard === false, "the page reports a keyboard");
    });
    await check("two fingers hold the stick and Fire at once: the player moves and the magazine drops", async () => {
      const start = (await drive(page, { op: "get", path: "Player" })).position;
      const magazine = Number((await drive(page, { op: "get", path: "Hud/AmmoCounter/MagazineText" })).text);
      const stick = middle((await drive(page, { op: "get", path: "TouchControlsCanvas/MoveStick" })).rect);
      const fire = middle((await drive(page, { op: "get", path: "TouchControlsCanvas/FireButton" })).rect);
      await fingers.press(1, stick.x, stick.y);
      await fingers.move(1, stick.x, stick.y - 40);
      await fingers.press(2, fire.x, fire.y);
      await sleep(1200);
      const moved = (await drive(page, { op: "get", path: "Player" })).position;
      const left = Number((await drive(page, { op: "get", path: "Hud/AmmoCounter/MagazineText" })).text);
      await fingers.move(2, fire.x - 30, fire.y - 20); // Fire held, sliding as a thumb does
      await sleep(200);
      const held = await fieldOfView(page);
      await fingers.lift(2);
      await fingers.lift(1);
      const distance = Math.hypot(moved[0] - start[0], moved[2] - start[2]);
      expect(distance > 0.5, `the player moved ${distance.toFixed(2)} m`);
      expect(left < magazine, `the magazine went from ${magazine} to ${left}`);
      expect(held === 60, `the field of view went to ${held} degrees`);
    });
    await check("two thumbs drag the stick and the look area: the view turns and does not zoom", async () => {
      const yaw = async () => (await drive(page, { op: "get", path: "Player" })).rotation;
      const before = await yaw();
      const stick = middle((await drive(page, { op: "get", path: "TouchControlsCanvas/MoveStick" })).rect);
      const look = (await drive(page, { op: "get", path: "TouchControlsCanvas/LookArea" })).rect
        .map((pixels) => pixels / phone.deviceScaleFactor);
      const at = { x: look[0] + (look[2] - look[0]) * 0.3, y: look[1] + (look[3] - look[1]) * 0.4 };
      await fingers.press(1, stick.x, stick.y);
      await fingers.press(2, at.x, at.y);
      const seen = [];
      for (let step = 1; step <= 12; ++step) { // the thumbs part, as a pinch would
        await fingers.move(1, stick.x - 4 * step, stick.y + 3 * step);
        await fingers.move(2, at.x + 12 * step, at.y - 4 * step);
        await sleep(40);
        if (step % 4 === 0) seen.push(await fieldOfView(page));
      }
      await fingers.lift(2);
      await fingers.lift(1);
      expect(seen.every((degrees) => degrees === 60), `the field of view went ${seen.join(", ")}`);
      expect(JSON.stringify(await yaw()) !== JSON.stringify(before), "the view did not turn");
    });
    await check("the match stands still while the phone is upright, the page hidden or the pause menu open, and goes on as it was", async () => {
      const clock = async () => (await drive(page, { op: "frames", n: 0 })).time;
      const scale = async () => (await drive(page, { op: "timescale" })).timeScale;
      const standsStill = async (what) => {
        const from = await clock();
        await sleep(400);
        expect((await scale()) === 0 && (await clock()) === from, `the match's time runs ${what}`);
      };
      const stopped = (answer) => answer.timeScale === 0, running = (answer) => answer.timeScale === 1;
      expect((await scale()) === 1, "the match does not run at first");
      await page.setViewport({ ...phone, width: phone.height, height: phone.width, hasTouch: true, isMobile: false });
      await until(page, { op: "timescale" }, stopped, "a pause while upright", 10000);
      expect(await page.$eval("#turn", (notice) => getComputedStyle(notice).display !== "none"), "no notice to turn the phone");
      await standsStill("while the phone is upright");
      await page.setViewport({ ...phone, hasTouch: true, isMobile: false });
      await until(page, { op: "timescale" }, running, "the match going on once sideways again", 10000);
      const other = await browser.newPage(); // in front: this page is hidden and blurred
      await other.bringToFront();
      await sleep(300);
      expect(await page.evaluate(() => document.hidden), "the page is not hidden");
      await page.bringToFront();
      await other.close();
      await until(page, { op: "get", path: "RoomController/PauseMenu" }, (answer) => answer.active,
                  "the pause menu once the page is back", 10000);
      await standsStill("under the pause menu");
      await tap(page, fingers, "RoomController/PauseMenu/Play");
      await until(page, { op: "timescale" }, running, "the match going on after Resume", 10000);
      const pause = (await drive(page, { op: "get", path: "RoomController/OpenPauseMenu" })).fields.MatchPause;
      expect(!pause.paused && !pause.away && !pause.menuOpen, `after Resume: ${JSON.stringify(pause)}`);
    });
    let coins;
    await check("a kill through hit pays the room's coins", async () => {
      const roots = (await drive(page, { op: "tree" })).scene.roots;
      const bot = roots.findIndex((root) => root.name === "Bot");
      expect(bot >= 0, "a bot is in the match");
      const before = await pref(page, "COINS");
      expect((await drive(page, { op: "hit", path: `#${bot}`, damage: 100000, attacker: "Player" })).dead, "the bot died");
      coins = (await until(page, { op: "pref", key: "COINS" }, (answer) => answer.value > before, "the kill paid")).value;
    });
    await check("a reload finds the coins and the pistol kept", async () => {
      await page.evaluate(() => window.arena.saved());
      await page.reload({ waitUntil: "load" });
      await ready(page);
      expect((await pref(page, "COINS")) === coins, `the coins are ${coins}`);
      expect((await pref(page, "PISTOLDATA"))[1] === "1", "the pistol is still owned");
    });
    await check("driver lines up to 4 MB are carried out or answered, longer ones refused, and the page goes on", async () => {
      const limit = 4 * 1024 * 1024;
      const line = (bytes) => { // a get whose path makes the line `bytes` long
        const frame = JSON.stringify({ op: "get", path: "" });
        return frame.replace('""', `"${"x".repeat(bytes - frame.length)}"`);
      };
      for (const bytes of [1500000, limit]) {
        const answer = JSON.parse(await page.evaluate((text) => window.arena.drive(text), line(bytes)));
        expect(answer.ok === false && /x/.test(answer.error ?? ""), `a ${bytes}-byte line answered ${JSON.stringify(answer).slice(0, 200)}`);
      }
      const refused = JSON.parse(await page.evaluate((text) => window.arena.drive(text), line(limit + 1)));
      expect(/longer than 4194304 bytes/.test(refused.error ?? ""), `a line past the limit: ${JSON.stringify(refused).slice(0, 200)}`);
      expect((await pref(page, "COINS")) === coins, "the driver answers afterwards");
      expect(page.errors.length === 0, `page errors: ${page.errors.slice(0, 3).join("; ")}`);
    });
    await check("a second tab names the profile, waits, and takes over once the first closes", async () => {
      const second = await openPage(browser, url);
      const said = await second.waitForFunction(() => document.querySelector("#message.shown")?.textContent,
                                                { timeout: 20000 }).then((handle) => handle.jsonValue());
      expect(said.startsWith(`The profile '${profile}' is in use by another running game.`), `the second tab says: ${said}`);
      expect(!said.includes("/profiles/"), `the second tab names a path: ${said}`);
      await page.close({ runBeforeUnload: true });
      page = second;
      await ready(second, 30000);
      fingers = new Fingers(await second.createCDPSession());
      expect((await pref(second, "COINS")) === coins, "the second tab has the profile");
    });
    await check("a 5000-character profile name is refused in a few words", async () => {
      const long = await openPage(browser, `${base}?profile=${"n".repeat(5000)}`);
      const refusal = await long.evaluate(() => window.arena.ready.then(() => "started", (error) => error.message));
      expect(/cannot be used/.test(refusal) && refusal.length < 200, `the refusal is ${refusal.length} characters long`);
      await long.close();
    });
    await check("a browser without WebGL2 or WebAssembly exceptions is told what is missing and why", async () => {
      const lacking = [
        ["WebGL2, which draws the game", () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
          };
        }],
        ["WebAssembly exceptions, which the game's code is built with", () => {
          WebAssembly.validate = () => false; // the page's probe of them is the only module it validates
        }],
      ];
      for (const [missing, without] of lacking) {
        const bare = await browser.newPage();
        await bare.evaluateOnNewDocument(without);
        await bare.goto(`${base}?profile=${profile}-bare`, { waitUntil: "load" });
        const said = await bare.evaluate(() => window.arena.ready.then(() => "started", (error) => error.message));
        await bare.close();
        expect(said === `This browser cannot run the game: it has no ${missing}.`, `the page says: ${said}`);
      }
    });
    await check("a full storage: the player is told, saved() rejects with the reason, the copy is retried", async () => {
      // The quota is set before the origin's first write: IndexedDB keeps what it learnt of the room left.
      const origin = new URL(loopbackBase).origin;
      const control = await page.createCDPSession();
      await control.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 40 * 1024 });
      const full = await openPage(browser, `${loopbackBase}?profile=${profile}`);
      try {
        await ready(full);
        let refusal = "stored";
        for (let coins = 1; coins <= 40 && refusal === "stored"; ++coins) {
          await drive(full, { op: "setpref", key: "COINS", type: "int", value: coins * 1000 });
          refusal = await full.evaluate(() => window.arena.saved().then(() => "stored", (error) => error.message));
        }
        expect(/QuotaExceededError/.test(refusal), `saved() with the storage full: ${refusal}`);
        const told = await pageText(full, "#storage");
        expect(/could not be saved in this browser's storage, which is full/.test(told), `the page says: '${told}'`);
        const shown = await pref(full, "COINS");
        await control.send("Storage.overrideQuotaForOrigin", { origin });
        let outcome;
        for (const end = Date.now() + 15000; outcome !== "stored" && Date.now() < end;) {
          await sleep(500);
          outcome = await full.evaluate(() => window.arena.saved().then(() => "stored", (error) => error.message));
        }
        expect(outcome === "stored", `with room again: ${outcome}`);
        expect((await pageText(full, "#storage")) === "", "the storage notice stays");
        await full.reload({ waitUntil: "load" });
        await ready(full);
        expect((await pref(full, "COINS")) === shown, `after a reload the coins are not the ${shown} shown`);
      } finally {
        await control.send("Storage.overrideQuotaForOrigin", { origin });
        await full.close();
      }
    });
    await check("over HTTPS the page installs: manifest, icon, a second tab taking over, a new build kept, a start with the server gone", async () => {
      let secure = await openPage(browser, `${secureBase}?profile=${profile}`);
      try {
        await ready(secure);
        const manifest = await secure.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]');
          return (await fetch(link.href)).json();
        });
        expect(manifest.display === "fullscreen" && manifest.orientation === "landscape" &&
               manifest.icons?.some((icon) => icon.sizes === "512x512"), `the manifest: ${JSON.stringify(manifest)}`);
        const icon = await secure.evaluate(async () => { const r = await fetch("/favicon.ico"); return [r.status, r.headers.get("content-type")]; });
        expect(icon[0] === 200 && icon[1] === "image/x-icon", `/favicon.ico: ${icon}`);
        await secure.evaluate(() => navigator.serviceWorker.ready);
        // With Web Locks too, a second tab waits for the first and takes over once it closes.
        const second = await openPage(browser, `${secureBase}?profile=${profile}`);
        const said = await second.waitForFunction(() => document.querySelector("#message.shown")?.textContent,
                                                  { timeout: 20000 }).then((handle) => handle.jsonValue());
        expect(said.startsWith(`The profile '${profile}' is in use`), `the second tab says: ${said}`);
        await secure.close({ runBeforeUnload: true });
        secure = second;
        await ready(secure, 30000);
        await secure.evaluate(() => window.arena.saved());
        // A new build served: the page plays it at the next start, and that build starts offline.
        writeFileSync(join(served, "index.html"), readFileSync(join(served, "index.html"), "utf8") + "<!-- the next build -->\n");
        await secure.reload({ waitUntil: "load" });
        await ready(secure);
        expect((await secure.content()).includes("the next build"), "the new build is not played online");
        await secure.evaluate(() => window.arena.saved());
        await secure.waitForFunction(async () => (await (await caches.match("./"))?.text())?.includes("the next build"),
                                     { timeout: 10000, polling: 200 });
        await stopSecure();
        await secure.reload({ waitUntil: "load" });
        await ready(secure);
        expect(await secure.evaluate(() => Boolean(navigator.serviceWorker.controller)), "no service worker served the page");
        expect((await secure.content()).includes("the next build"), "the page started offline is not the new build");
      } finally {
        await secure.close();
      }
    });
  } finally {
    if (results.some((result) => !result.ok) && page) console.log(page.consoleLines.slice(-30).join("\n"));
    await close();
    rmSync(certificates, { recursive: true, force: true });
    rmSync(served, { recursive: true, force: true });
  }
  const failed = results.filter((result) => !result.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL the browser test could not run: ${error.stack}`);
  console.log(`${results.filter((result) => result.ok).length} passed, ${results.filter((r) => !r.ok).length + 1} failed`);
  process.exit(1);
});
