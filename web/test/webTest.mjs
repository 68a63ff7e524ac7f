// The browser build in headless Chromium, driven by real touch events at the rectangles the driver
// reports: the pistol cards' pictures drawn by WebGL2, a pistol bought and room 0 entered by touch, the stick and Fire held by two fingers at
// once, the stick and the look area dragged apart by two thumbs (no pinch: the field of view stays), a kill paid through `hit`, the coins and the pistol kept across a reload, and a second tab
// on the same profile refused. usage: node web/test/webTest.mjs BUILD_FOLDER
import { drive, openPage, ready, sleep, startBrowser, until } from "./browser.mjs";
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

const middle = (rect) => ({ x: (rect[0] + rect[2]) / 2, y: (rect[1] + rect[3]) / 2 });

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
  for (let y = Math.ceil(rect[1]) + 3; y < Math.floor(rect[3]) - 3; ++y)
    for (let x = Math.ceil(rect[0]) + 3; x < Math.floor(rect[2]) - 3; ++x) {
      const [r, g, b] = png.at(x, y);
      colours.add((r << 16) | (g << 8) | b);
      pixels.push([r, g, b]);
    }
  return { colours: colours.size, pixels };
}

async function main() {
  const { browser, base, close } = await startBrowser(folder);
  const url = `${base}?profile=${profile}`;
  let page;
  try {
    page = await openPage(browser, url);
    const cdp = await page.createCDPSession();
    const fingers = new Fingers(cdp);
    const pistol = "Canvas/Shops/PistolShop/Items/P01/Panel";

    await check("the page draws its first frame", () => ready(page));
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
    await check("a pistol is bought by touch in the menu", async () => {
      await tap(page, fingers, `${pistol}/PanelBuy/OpenConfirm`);
      await tap(page, fingers, `${pistol}/panelConfirm/Buy`);
      await until(page, { op: "pref", key: "COINS" }, (answer) => answer.value === 150, "the 250 coins paid");
      expect((await pref(page, "PISTOLDATA"))[1] === "1", "the pistol is owned");
      await tap(page, fingers, "Canvas/Shops/PistolShop/Close");
    });
    await check("Play and room 0's card enter the match by touch", async () => {
      await tap(page, fingers, "Canvas/RoomMenu/OpenRooms");
      await tap(page, fingers, "Canvas/RoomMenu/RoomsPanel/Room0");
      await until(page, { op: "scene" }, (answer) => answer.buildIndex >= 2, "the match", 60000);
      await until(page, { op: "get", path: "TouchControlsCanvas/FireButton" }, (answer) => answer.activeInHierarchy,
                  "the touch controls");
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
      const look = (await drive(page, { op: "get", path: "TouchControlsCanvas/LookArea" })).rect;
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
    await check("a second tab on the same profile is refused", async () => {
      const second = await openPage(browser, url);
      const refusal = await second.evaluate(() => window.arena.ready.then(() => "started", (error) => error.message));
      expect(/is in use by another running game\. Close that game first/.test(refusal), `the second tab: ${refusal}`);
      await second.close();
    });
  } finally {
    if (results.some((result) => !result.ok) && page) console.log(page.consoleLines.slice(-30).join("\n"));
    await close();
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
