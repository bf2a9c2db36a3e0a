#!/usr/bin/env python3
"""Start-up against content size: runs `swellsprint --headless --frames 1 --timings`
on the shipped assets and on a copy with N times as many layouts, skins and
sounds (generated copies), and prints the median start-up of each and their
difference. Start-up should not grow with content the first scene never uses.

  tools/startup_scale.py build/release/src/app/swellsprint [--runs 21] [--factor 3]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def strip_comments(text):
    return "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))


def grow(assets, factor):
    """Adds factor-1 copies of every course layout, skin (record and body) and sound."""
    for copy in range(1, factor):
        suffix = "Copy%d" % copy
        levels = os.path.join(assets, "templates", "levels")
        added = []
        for name in sorted(os.listdir(levels)):
            if name.endswith(".json") and "Copy" not in name:
                shutil.copy(os.path.join(levels, name),
                            os.path.join(levels, name[:-5] + suffix + ".json"))
                added.append({"asset": "templates/levels/" + name[:-5] + suffix})
        loader_path = os.path.join(assets, "templates", "flow", "LevelLoader.json")
        with open(loader_path) as f:
            loader = json.loads(strip_comments(f.read()))
        for component in loader["root"]["components"]:
            if component["type"] == "LevelLoader":
                component["fields"]["levels"] += added
        with open(loader_path, "w") as f:
            json.dump(loader, f, indent=1)
        sounds = os.path.join(assets, "sounds")
        for name in sorted(os.listdir(sounds)):
            if name.endswith(".json") and "Copy" not in name:
                shutil.copy(os.path.join(sounds, name),
                            os.path.join(sounds, name[:-5] + suffix + ".json"))
        skins = os.path.join(assets, "skins")
        bodies = os.path.join(assets, "templates", "skins")
        catalogue_path = os.path.join(skins, "Catalogue.json")
        with open(catalogue_path) as f:
            catalogue = json.loads(strip_comments(f.read()))
        originals = [entry["asset"] for entry in catalogue["fields"]["data"] if "Copy" not in entry["asset"]]
        for asset in originals:
            name = asset.split("/")[-1]
            with open(os.path.join(skins, name + ".json")) as f:
                skin = json.loads(strip_comments(f.read()))
            template = skin["fields"].get("template", {}).get("asset")
            if template:
                body = template.split("/")[-1]
                shutil.copy(os.path.join(bodies, body + ".json"),
                            os.path.join(bodies, body + suffix + ".json"))
                skin["fields"]["template"]["asset"] = template + suffix
            skin["fields"]["name"] = skin["fields"].get("name", name) + suffix
            with open(os.path.join(skins, name + suffix + ".json"), "w") as f:
                json.dump(skin, f, indent=1)
            catalogue["fields"]["data"].append({"asset": "skins/" + name + suffix})
        with open(catalogue_path, "w") as f:
            json.dump(catalogue, f, indent=1)


TIMINGS = ["--timings"]


def start_up(binary, assets, data_dir, runs):
    """Median in-process start-up (ms, from --timings) and whole-process wall time (ms)."""
    inside, whole = [], []
    for _ in range(runs):
        begin = time.monotonic()
        done = subprocess.run([binary, "--headless", "--frames", "1", "--assets", assets,
                               "--data-dir", data_dir] + TIMINGS, capture_output=True, text=True)
        whole.append((time.monotonic() - begin) * 1000)
        if done.returncode != 0:
            sys.exit("swellsprint failed on %s:\n%s" % (assets, done.stderr))
        found = re.search(r"start to first frame\s+([0-9.]+)", done.stderr)
        inside.append(float(found.group(1)) if found else float("nan"))
    return statistics.median(inside), statistics.median(whole)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--factor", type=int, default=3)
    parser.add_argument("--no-timings", action="store_true",
                        help="for builds before --timings: whole-process figures only")
    args = parser.parse_args()
    if args.no_timings:
        TIMINGS.clear()
    with tempfile.TemporaryDirectory() as work:
        shipped = os.path.join(work, "shipped")
        grown = os.path.join(work, "grown")
        shutil.copytree(os.path.join(ROOT, "assets"), shipped)
        shutil.copytree(os.path.join(ROOT, "assets"), grown)
        grow(grown, args.factor)
        data = os.path.join(work, "data")
        start_up(args.binary, shipped, data, 2)  # warm the file cache and the save
        rows = []
        # Interleaved, so a machine that speeds up or slows down affects both alike.
        a_in, a_out, b_in, b_out = [], [], [], []
        for _ in range(args.runs):
            i, o = start_up(args.binary, shipped, data, 1)
            a_in.append(i)
            a_out.append(o)
            i, o = start_up(args.binary, grown, data, 1)
            b_in.append(i)
            b_out.append(o)
        for label, inside, whole in (("shipped", a_in, a_out), ("x%d content" % args.factor, b_in, b_out)):
            rows.append((label, statistics.median(inside), statistics.median(whole)))
            print("%-12s start to first frame %7.2f ms (in process), %7.2f ms (whole process)"
                  % rows[-1])
        print("difference   %+6.1f %% (in process), %+6.1f %% (whole process)"
              % ((rows[1][1] / rows[0][1] - 1) * 100, (rows[1][2] / rows[0][2] - 1) * 100))


if __name__ == "__main__":
    main()
