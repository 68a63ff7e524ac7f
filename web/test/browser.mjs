// Headless Chromium over the browser build: the server, the browser (Debian's chromium, WebGL2 on
// SwiftShader) and the page helpers the test and the bench share.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { serve } from "../serve.mjs";

export const screen = { width: 800, height: 480 };

export async function startBrowser(folder) {
  const server = await serve(folder, "127.0.0.1", 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profileDir = mkdtempSync(join(tmpdir(), "arena-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profileDir}`,
                // WebGL2 on the CPU: SwiftShader through ANGLE
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
                                           ignoreDefaultArgs: ["--headless=new"], protocolTimeout: 120000 });
  const close = async () => {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profileDir, { recursive: true, force: true });
  };
  return { browser, base, close };
}

// A page at the phone-like size, touch on, its console kept for a failure's report.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (line) => lines.push(line.text()));
  page.on("pageerror", (error) => lines.push(String(error)));
  await page.setViewport({ ...screen, hasTouch: true, isMobile: false, deviceScaleFactor: 1 });
  page.consoleLines = lines;
  await page.goto(url, { waitUntil: "load" });
  return page;
}

export async function ready(page, timeout = 60000) {
  return page.evaluate((ms) => Promise.race([
    window.arena.ready.then(() => "ready"),
    new Promise((_, reject) => setTimeout(() => reject(new Error(`no first frame within ${ms} ms`)), ms)),
  ]), timeout);
}

// One driver command; throws on an error answer.
export async function drive(page, command) {
  const answer = JSON.parse(await page.evaluate((line) => window.arena.drive(line), JSON.stringify(command)));
  if (!answer.ok) throw new Error(`${JSON.stringify(command)} answered ${JSON.stringify(answer)}`);
  return answer;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls a command until its answer passes the check (the game runs on the wall clock meanwhile).
export async function until(page, command, check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let answer;
  while (Date.now() < end) {
    answer = JSON.parse(await page.evaluate((line) => window.arena.drive(line), JSON.stringify(command)));
    if (answer.ok && check(answer)) return answer;
    await sleep(50);
  }
  throw new Error(`${what}: not within ${timeout} ms; last answer ${JSON.stringify(answer)}`);
}
