#!/usr/bin/env python3
"""Seals a site folder for its service worker: writes sw.js from the template with the list of every file
of the folder and a version made from their names and contents, so each build gets a cache of its own."""
import hashlib
import json
import os
import sys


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
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
