#!/usr/bin/env python3
"""Sets the encyclopedia's stroke thresholds of every hole in the level list from its par (par + 2, par,
par - 1 but at least 1), so a retuned par carries to the pages it unlocks. Holes not in the list keep theirs.

    python3 assets/scenes/authoring/sync_wiki_thresholds.py
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def level_pars():
    with open(os.path.join(ASSETS, "scenes", "Start.json")) as f:
        start = json.load(f)
    for obj in start["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "SceneList" and comp.get("id") == "levels":
                return {e["fileName"]: e["pair"] for e in comp["list"] if e["fileName"].startswith("Hole")}
    raise SystemExit("Start.json has no level list")


def main():
    pars = level_pars()
    path = os.path.join(ASSETS, "data", "wiki.json")
    with open(path) as f:
        wiki = json.load(f)
    changed = []
    for entry in wiki["wikiEntrys"]:
        par = pars.get(entry["id"])
        if par is None:
            continue
        unlocks = [par + 2, par, max(1, par - 1)]
        if entry["unlocks"] != unlocks:
            changed.append(f"{entry['id']}: {entry['unlocks']} -> {unlocks}")
            entry["unlocks"] = unlocks
    with open(path, "w") as f:
        f.write(json.dumps(wiki, indent=1, ensure_ascii=False) + "\n")
    print("\n".join(changed) if changed else "thresholds already follow the pars")


main()
