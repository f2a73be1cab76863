#!/usr/bin/env python3
"""Writes the browser's copies of the content's JSON files without the
indentation the native content keeps for people to read.

    minify_json.py SRC_DIR DST_DIR < list of paths relative to both

The maps alone are a megabyte pretty-printed, a quarter of the page's data.
Values, key order and number forms are kept as they are read; a file that is
no valid JSON (the native checks have passed it, so none should be) is
copied unchanged, so that the game reports it as it would at home.
Files whose copy is already current are left untouched.
"""
import json
import os
import sys


def main() -> int:
    src, dst = sys.argv[1], sys.argv[2]
    for rel in sys.stdin.read().splitlines():
        if not rel:
            continue
        with open(os.path.join(src, rel), "rb") as f:
            raw = f.read()
        try:
            out = json.dumps(json.loads(raw.decode("utf-8")), ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        except (UnicodeDecodeError, ValueError):
            out = raw
        target = os.path.join(dst, rel)
        try:
            with open(target, "rb") as f:
                if f.read() == out:
                    continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target + ".part", "wb") as f:
            f.write(out)
        os.replace(target + ".part", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
