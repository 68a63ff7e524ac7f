#!/usr/bin/python3
# Writes the service worker into the build folder, stamped with the digest of the files it keeps:
# a new build is a new worker.
# usage: stamp-worker.py TEMPLATE BUILD_DIR
import hashlib
import pathlib
import sys

template, folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
kept = ["index.html", "arena.js", "arena.wasm", "arena.data", "manifest.webmanifest", "icon-192.png", "icon-512.png",
        "favicon.ico"]
digest = hashlib.sha256()
for name in kept:
    digest.update(name.encode() + b"\0" + (folder / name).read_bytes())
text = template.read_text().replace("@BUILD@", digest.hexdigest()[:16])
(folder / "sw.js").write_text(text)
