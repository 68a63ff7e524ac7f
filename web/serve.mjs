// Serves the browser build's folder: node web/serve.mjs FOLDER HOST PORT [--tls CERTIFICATE_FOLDER].
// The page needs no special headers: any static host serves it as well. With --tls it is served
// over HTTPS with a certificate of the folder's (made by openssl when missing or when this
// machine's names changed), whose fingerprint is printed, so that a phone on the same network gets
// a secure context.
import { execFileSync } from "node:child_process";
import { X509Certificate, createHash, createPublicKey } from "node:crypto";
import { createReadStream, existsSync, mkdirSync, readFileSync, realpathSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createServer as createSecureServer } from "node:https";
import { hostname, networkInterfaces } from "node:os";
import { extname, join, normalize, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".ico": "image/x-icon",
};

const headers = { "Cache-Control": "no-cache" };

// A self-signed certificate for `names` (host names and addresses) in `folder`, made once: its
// key and certificate, the certificate's SHA-256 fingerprint and its key's (for Chromium's
// --ignore-certificate-errors-spki-list).
export function certificateFor(folder, names) {
  const keyFile = join(folder, "key.pem"), certFile = join(folder, "certificate.pem"), namesFile = join(folder, "names");
  const wanted = [...new Set(names)].sort().join(" ");
  if (!existsSync(certFile) || !existsSync(namesFile) || readFileSync(namesFile, "utf8") !== wanted) {
    mkdirSync(folder, { recursive: true, mode: 0o700 });
    const alternatives = wanted.split(" ").map((name) => (/^[\d.]+$|:/.test(name) ? `IP:${name}` : `DNS:${name}`));
    execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-days", "825", "-subj", "/CN=arena on this network", "-addext",
                             `subjectAltName=${alternatives.join(",")}`, "-keyout", keyFile, "-out", certFile],
                 { stdio: ["ignore", "ignore", "pipe"] });
    writeFileSync(namesFile, wanted);
  }
  const cert = readFileSync(certFile), key = readFileSync(keyFile);
  const spki = createHash("sha256").update(createPublicKey(cert).export({ type: "spki", format: "der" })).digest("base64");
  return { key, cert, fingerprint: new X509Certificate(cert).fingerprint256, spki };
}

// This machine's names: its host name and every address of its network interfaces.
export function machineNames() {
  const addresses = Object.values(networkInterfaces()).flat().map((each) => each.address.replace(/%.*$/, ""));
  return [hostname(), `${hostname()}.local`, "localhost", ...addresses];
}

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
// With a certificate (certificateFor) the server speaks HTTPS.
export function serve(folder, host, port, certificate = null) {
  let root;
  try {
    root = realpathSync(folder);
    if (!statSync(root).isDirectory()) throw new Error(`${folder} is not a folder`);
  } catch (error) {
    return Promise.reject(new Error(error.code === "ENOENT" ? `no folder ${folder}` : error.message));
  }
  root += sep;
  const listener = (request, response) => {
    try {
      handle(root, request, response);
    } catch {
      if (!response.headersSent) answer(response, 500, "server error\n");
      else response.destroy();
    }
  };
  const server = certificate ? createSecureServer({ key: certificate.key, cert: certificate.cert }, listener)
                             : createServer(listener);
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, host = "127.0.0.1", port = "8080", option, certificateFolder] = process.argv.slice(2);
  let certificate = null;
  try {
    if (option === "--tls") certificate = certificateFor(certificateFolder, machineNames());
  } catch (error) {
    console.error(`web: cannot make the certificate in ${certificateFolder}: ${error.message}`);
    process.exit(1);
  }
  serve(folder ?? "", host, Number(port), certificate).then((server) => {
    console.log(`serving ${folder} on ${certificate ? "https" : "http"}://${host}:${server.address().port}/`);
    if (certificate) console.log(`the certificate's SHA-256 fingerprint: ${certificate.fingerprint}`);
  }, (error) => { console.error(`web: cannot serve ${folder} on ${host}:${port}: ${error.message}`); process.exit(1); });
}
