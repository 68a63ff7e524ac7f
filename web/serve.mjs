// Serves the browser build's folder: node web/serve.mjs FOLDER HOST PORT. Every answer carries the
// cross-origin isolation headers that the game's threads (SharedArrayBuffer) need.
import { createReadStream, realpathSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
};

const headers = { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
                  "Cache-Control": "no-cache" };

// The real file a request names, or null when it names none; throws on a path that cannot be
// decoded. A link inside the folder is followed only while it stays inside the folder.
function fileFor(root, url) {
  const path = decodeURIComponent(new URL(url, "http://local").pathname);
  if (path.includes("\0")) throw new URIError("NUL in the path");
  const named = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (!named.startsWith(root)) return null;
  try {
    const file = realpathSync(named);
    return file.startsWith(root) && statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

function answer(response, status, text) {
  response.writeHead(status, { ...headers, "Content-Type": "text/plain" });
  response.end(text);
}

function handle(root, request, response) {
  let file;
  try {
    file = fileFor(root, request.url);
  } catch {
    return answer(response, 400, "bad request\n");
  }
  if ((request.method !== "GET" && request.method !== "HEAD") || !file) return answer(response, 404, "not found\n");
  response.writeHead(200, { ...headers, "Content-Type": types[extname(file)] ?? "application/octet-stream",
                            "Content-Length": statSync(file).size });
  if (request.method === "HEAD") return response.end();
  createReadStream(file).on("error", () => response.destroy()).pipe(response);
}

// The folder is resolved once, links and all, so that every file served is checked against it.
export function serve(folder, host, port) {
  let root;
  try {
    root = realpathSync(folder);
    if (!statSync(root).isDirectory()) throw new Error(`${folder} is not a folder`);
  } catch (error) {
    return Promise.reject(new Error(error.code === "ENOENT" ? `no folder ${folder}` : error.message));
  }
  root += sep;
  const server = createServer((request, response) => {
    try {
      handle(root, request, response);
    } catch {
      if (!response.headersSent) answer(response, 500, "server error\n");
      else response.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  serve(folder ?? "", host, Number(port)).then(
    (server) => console.log(`serving ${folder} on http://${host}:${server.address().port}/`),
    (error) => { console.error(`web: cannot serve ${folder} on ${host}:${port}: ${error.message}`); process.exit(1); });
}
