// Headless Chromium over the browser build: the server, the browser (Debian's chromium, WebGL2 on
// SwiftShader) and the page helpers the test and the bench share. The page is reached at a network
// name mapped to the loopback address, over plain HTTP, as a phone on the same network reaches
// `serve --lan`: not a secure context. With a certificate a folder (the same, or `secureFolder`)
// is also served over HTTPS at that name, the certificate trusted by its key's fingerprint.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { serve } from "../serve.mjs";

// A mid phone held sideways: CSS pixels and the pixel ratio.
export const phone = { width: 915, height: 412, deviceScaleFactor: 2.625 };
export const networkName = "phone.arena.test";

export async function startBrowser(folder, certificate = null, secureFolder = folder) {
  const server = await serve(folder, "127.0.0.1", 0);
  const base = `http://${networkName}:${server.address().port}/`;
  const loopbackBase = `http://127.0.0.1:${server.address().port}/`; // another origin, with storage of its own
  const secure = certificate ? await serve(secureFolder, "127.0.0.1", 0, certificate) : null;
  const secureBase = secure ? `https://${networkName}:${secure.address().port}/` : null;
  const profileDir = mkdtempSync(join(tmpdir(), "arena-chromium-"));
  const args = ["--headless", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profileDir}`,
                `--host-resolver-rules=MAP ${networkName} 127.0.0.1`,
                // WebGL2 on the CPU: SwiftShader through ANGLE. The GPU process composites on it too
                // (no --disable-gpu), so the page's thread never waits for the canvas to be read back.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (certificate) args.push(`--ignore-certificate-errors-spki-list=${certificate.spki}`);
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
                                           ignoreDefaultArgs: ["--headless=new"], protocolTimeout: 120000 });
  // The HTTPS server gone, its open connections too, as when the phone leaves the network.
  const stopSecure = () => new Promise((resolve) => {
    secure.close(resolve);
    secure.closeAllConnections();
  });
  const close = async () => {
    await browser.close().catch(() => {});
    server.close();
    if (secure?.listening) await stopSecure();
    rmSync(profileDir, { recursive: true, force: true });
  };
  return { browser, base, loopbackBase, secureBase, stopSecure, close };
}

// A page at the phone's shape (or `shape`), touch on, its console and errors kept for a failure's
// report; `beforeScripts`, when given, runs in each document the page loads before the document's own.
export async function openPage(browser, url, shape = phone, beforeScripts = null) {
  const page = await browser.newPage();
  if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
  const lines = [];
  page.errors = [];
  page.on("console", (line) => lines.push(line.text()));
  page.on("pageerror", (error) => { lines.push(String(error)); page.errors.push(String(error)); });
  await page.setViewport({ ...shape, hasTouch: true, isMobile: false });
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
