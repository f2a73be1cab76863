#!/usr/bin/env python3
"""Bench content that shows whether a frame costs more when more of the stage
lies off screen. From a built content folder it writes two copies of it, each
with world 0 stage 0 replaced:

  OUT/stretched  the stage repeated COPIES times along x (one start, the goal
                 at the end of the last copy, checkpoints numbered on)
  OUT/coins      the stage with COPIES times its coins in the same length: the
                 extra ones in columns above the originals, out of the
                 runner's reach, so the run picks up what it picked up before

and OUT/w0s0.track, the stage's own track without its runHash (the stage it
plays is no longer the shipped one). Over the frames before the original goal
the runner sees the same ground and coins in all three, so a frame of each
compares like with like.

usage: stretch_stage.py CONTENT OUT [COPIES]
"""
import copy
import json
import shutil
import sys
from pathlib import Path

STAGE = "levels/w0s0"
COIN = "templates/level/coin.json"
GOAL = "templates/level/goal.json"
START = "templates/level/start.json"
# Extra coins stack upwards from this height above the original, one tile apart
# (Tiled pixels, y down): well above the highest jump.
COIN_LIFT = 12
NUMBERED = "PointStartNext.numberPoint"


def kind(obj):
    return obj.get("type", obj.get("class", ""))


def stretched(stage, copies):
    width = stage["width"] * stage["tilewidth"]
    # Each copy's checkpoints and respawn points continue the numbering of the one before.
    numbers = [p["value"] for layer in stage["layers"] for o in layer.get("objects", [])
               for p in o.get("properties", []) if p["name"] == NUMBERED]
    step = max(numbers) if numbers else 0
    out = copy.deepcopy(stage)
    next_id = stage["nextobjectid"]
    for layer in out["layers"]:
        if "objects" not in layer:
            continue
        originals = layer["objects"]
        objects = []
        for k in range(copies):
            for o in originals:
                if kind(o) == START and k > 0:
                    continue
                if kind(o) == GOAL and k < copies - 1:
                    continue
                if o["width"] > width:  # spans the stage (the fall zone): widened once
                    if k == 0:
                        wide = copy.deepcopy(o)
                        wide["width"] = o["width"] + (copies - 1) * width
                        objects.append(wide)
                    continue
                c = copy.deepcopy(o)
                c["x"] = o["x"] + k * width
                if k > 0:
                    c["id"] = next_id
                    next_id += 1
                for p in c.get("properties", []):
                    if p["name"] == NUMBERED:
                        p["value"] += k * step
                objects.append(c)
        layer["objects"] = objects
    out["width"] = stage["width"] * copies
    out["nextobjectid"] = next_id
    return out


def more_coins(stage, copies):
    out = copy.deepcopy(stage)
    next_id = stage["nextobjectid"]
    tile = stage["tileheight"]
    for layer in out["layers"]:
        extra = []
        for o in layer.get("objects", []):
            if kind(o) != COIN:
                continue
            for k in range(1, copies):
                c = copy.deepcopy(o)
                c["y"] = o["y"] - (COIN_LIFT + k) * tile
                c["id"] = next_id
                next_id += 1
                extra.append(c)
        if extra:
            layer["objects"] = layer["objects"] + extra
    out["nextobjectid"] = next_id
    return out


def write_content(content, target, stage):
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(content, target, symlinks=False)
    with open(target / (STAGE + ".json"), "w") as f:
        json.dump(stage, f)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    content, out = Path(sys.argv[1]), Path(sys.argv[2])
    copies = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    if copies < 1:
        sys.exit("COPIES must be 1 or more")
    with open(content / (STAGE + ".json")) as f:
        stage = json.load(f)
    out.mkdir(parents=True, exist_ok=True)
    write_content(content, out / "stretched", stretched(stage, copies))
    write_content(content, out / "coins", more_coins(stage, copies))
    with open(content / (STAGE + ".track")) as f:
        lines = [line for line in f if not line.startswith("runHash")]
    with open(out / "w0s0.track", "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
