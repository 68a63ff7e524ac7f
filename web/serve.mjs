// Serves the browser build's folder: node web/serve.mjs FOLDER HOST PORT. Every answer carries the
// cross-origin isolation headers that the game's threads (SharedArrayBuffer) need.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
};

export function serve(folder, host, port) {
  const root = normalize(folder) + sep;
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://local").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const headers = { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
                      "Cache-Control": "no-cache" };
    let size = -1;
    try { if (file.startsWith(root)) size = statSync(file).isFile() ? statSync(file).size : -1; } catch {}
    if ((request.method !== "GET" && request.method !== "HEAD") || size < 0) {
      response.writeHead(404, { ...headers, "Content-Type": "text/plain" });
      return response.end("not found\n");
    }
    response.writeHead(200, { ...headers, "Content-Type": types[extname(file)] ?? "application/octet-stream",
                              "Content-Length": size });
    if (request.method === "HEAD") return response.end();
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  serve(folder, host, Number(port)).then(
    (server) => console.log(`serving ${folder} on http://${host}:${server.address().port}/`),
    (error) => { console.error(`web: cannot serve on ${host}:${port}: ${error.message}`); process.exit(1); });
}
