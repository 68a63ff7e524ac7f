// The page's server on its own, without a browser: requests it cannot decode are refused and it
// keeps serving, a folder that is not there is refused at start, and a link never leads out of the
// folder. usage: node web/test/serveTest.mjs
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { serve } from "../serve.mjs";

const script = fileURLToPath(new URL("../serve.mjs", import.meta.url));

// The status of one request sent as written: no client rewrites its path on the way.
function status(port, path, method = "GET") {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1", () =>
      socket.write(`${method} ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    let text = "";
    socket.on("data", (chunk) => { text += chunk; });
    socket.on("end", () => resolve(Number(/^HTTP\/1\.1 (\d+)/.exec(text)?.[1] ?? 0)));
    socket.on("error", reject);
    socket.setTimeout(5000, () => { socket.destroy(); reject(new Error(`${method} ${path}: no answer`)); });
  });
}

describe("the page's server", { timeout: 30000 }, () => {
  let top, folder, server, port;
  before(async () => {
    top = mkdtempSync(join(tmpdir(), "arena-serve-"));
    folder = join(top, "site");
    mkdirSync(join(folder, "sub"), { recursive: true });
    mkdirSync(join(top, "outside"));
    writeFileSync(join(folder, "index.html"), "<p>page</p>");
    writeFileSync(join(folder, "sub", "inner.txt"), "inner");
    writeFileSync(join(top, "secret.txt"), "secret");
    writeFileSync(join(top, "outside", "secret.txt"), "secret");
    symlinkSync(join(top, "secret.txt"), join(folder, "secret.txt"));
    symlinkSync(join(top, "outside"), join(folder, "outside"));
    symlinkSync(join(folder, "sub", "inner.txt"), join(folder, "inner.txt"));
    server = await serve(folder, "127.0.0.1", 0);
    port = server.address().port;
  });
  after(() => {
    server?.close();
    rmSync(top, { recursive: true, force: true });
  });

  test("a path it cannot decode answers 400 and the next request is still served", async () => {
    for (const path of ["/%", "/%zz", "/%ff", "/..%c0%af", "/%00", "//"]) {
      assert.equal(await status(port, path), 400, path);
      assert.equal(await status(port, "/"), 200, `the page after ${path}`);
    }
  });

  test("what a request may reach", async () => {
    const cases = [
      ["/", 200], ["/index.html", 200], ["/sub/inner.txt", 200], ["/inner.txt", 200], // a link inside the folder
      ["/secret.txt", 404], ["/outside/secret.txt", 404],                              // links out of it
      ["/../secret.txt", 404], ["/%2e%2e/secret.txt", 404], ["/sub/..%2f..%2fsecret.txt", 404],
      ["/missing.js", 404], ["/sub", 404],
    ];
    for (const [path, expected] of cases) assert.equal(await status(port, path), expected, path);
    assert.equal(await status(port, "/", "POST"), 404, "POST /");
  });

  test("a folder that is not there, or not a folder, is refused at start", async () => {
    await assert.rejects(serve(join(top, "missing"), "127.0.0.1", 0), /no folder/);
    await assert.rejects(serve(join(top, "secret.txt"), "127.0.0.1", 0), /is not a folder/);
    const run = spawnSync(process.execPath, [script, join(top, "missing"), "127.0.0.1", "0"], { encoding: "utf8" });
    assert.equal(run.status, 1);
    assert.match(run.stderr, /^web: cannot serve .*missing on 127\.0\.0\.1:0: no folder /);
  });
});
