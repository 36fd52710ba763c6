#!/usr/bin/env python3
"""Seals a site folder for its service worker: writes sw.js from the template with the list of every file
of the folder and a version made from their names and contents, so each build gets a cache of its own."""
import hashlib
import json
import os
import sys
import tempfile


def main():
    template, site = sys.argv[1], sys.argv[2]
    files = sorted(
        os.path.relpath(os.path.join(d, f), site)
        for d, _, names in os.walk(site)
        for f in names
        if os.path.relpath(os.path.join(d, f), site) != "sw.js"
    )
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    with open(template) as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    # Written whole beside it and renamed over it: a browser that looks for a new worker while a served
    # folder is sealed again gets the old sw.js or the new one, never an empty or half-written one (an empty
    # script is a worker of its own to a browser, which would install it as the next build).
    with tempfile.NamedTemporaryFile("w", dir=site, prefix=".sw-", suffix=".js", delete=False) as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.chmod(f.name, 0o644)
    os.replace(f.name, os.path.join(site, "sw.js"))


if __name__ == "__main__":
    main()
