#!/usr/bin/env python3
"""Writes the humanoid skin bodies (assets/templates/skins/*.json), their skin
records (assets/skins/*.json) and the catalogue (assets/skins/Catalogue.json).

Each body is the same rig made of primitives, dressed in its own colours. The
bone table matches the built-in "Animator Controller"; the markers the runner
needs sit on hip, stomach, chest, head and the upper legs. Bodies are at scale 2,
as prepared skins are. Run from the repository root: python3 tools/make_skins.py
"""
import json
import os

# name, parent, rest position, visual (mesh, centre, size), colour slot
BONES = [
    ("hip", None, (0, 0.95, 0), ("Cube", (0, 0, 0), (0.32, 0.16, 0.2)), "pants"),
    ("stomach", "hip", (0, 0.15, 0), ("Cube", (0, 0.065, 0), (0.3, 0.27, 0.18)), "shirt"),
    ("chest", "stomach", (0, 0.2, 0), ("Cube", (0, 0.125, 0), (0.38, 0.25, 0.22)), "shirt"),
    ("head", "chest", (0, 0.25, 0), ("Sphere", (0, 0.125, 0), (0.25, 0.25, 0.25)), "skin"),
    ("upperArm.L", "chest", (-0.22, 0.18, 0), ("Capsule", (0, -0.14, 0), (0.09, 0.14, 0.09)), "shirt"),
    ("upperArm.R", "chest", (0.22, 0.18, 0), ("Capsule", (0, -0.14, 0), (0.09, 0.14, 0.09)), "shirt"),
    ("lowerArm.L", "upperArm.L", (0, -0.28, 0), ("Capsule", (0, -0.14, 0), (0.08, 0.14, 0.08)), "skin"),
    ("lowerArm.R", "upperArm.R", (0, -0.28, 0), ("Capsule", (0, -0.14, 0), (0.08, 0.14, 0.08)), "skin"),
    ("upperLeg.L", "hip", (-0.1, -0.05, 0), ("Capsule", (0, -0.21, 0), (0.12, 0.21, 0.12)), "pants"),
    ("upperLeg.R", "hip", (0.1, -0.05, 0), ("Capsule", (0, -0.21, 0), (0.12, 0.21, 0.12)), "pants"),
    ("lowerLeg.L", "upperLeg.L", (0, -0.42, 0), ("Capsule", (0, -0.21, 0), (0.1, 0.21, 0.1)), "pants"),
    ("lowerLeg.R", "upperLeg.R", (0, -0.42, 0), ("Capsule", (0, -0.21, 0), (0.1, 0.21, 0.1)), "pants"),
    ("foot.L", "lowerLeg.L", (0, -0.42, 0), ("Cube", (0, -0.03, 0.05), (0.1, 0.06, 0.2)), "shoes"),
    ("foot.R", "lowerLeg.R", (0, -0.42, 0), ("Cube", (0, -0.03, 0.05), (0.1, 0.06, 0.2)), "shoes"),
]
# A ball at the pivot of each limb bone, as wide as the limb, so that a limb
# stays joined to its parent at any angle a pose turns it to: bone -> (diameter, colour slot).
JOINTS = {"upperArm.L": (0.1, "shirt"), "upperArm.R": (0.1, "shirt"),
          "lowerArm.L": (0.085, "skin"), "lowerArm.R": (0.085, "skin"),
          "upperLeg.L": (0.12, "pants"), "upperLeg.R": (0.12, "pants"),
          "lowerLeg.L": (0.105, "pants"), "lowerLeg.R": (0.105, "pants")}
MARKERS = {"hip": "Hip", "stomach": "Stomach", "chest": "Chest", "head": "Head",
           "upperLeg.L": "FootL", "upperLeg.R": "FootR"}

# asset name, id, display name, price, colours
SKINS = [
    ("FancyBoy", "A", "Fancy Boy", 0, dict(skin="#f2c29b", shirt="#e8435a", pants="#2b3a67", shoes="#f5f5f5", hair="#3b2314")),
    ("Sporty", "B", "Sporty", 100, dict(skin="#d9a27c", shirt="#2fb86a", pants="#1e1e24", shoes="#ffd23f", hair="#111111")),
    ("Punk", "C", "Punk", 100, dict(skin="#f0d0b4", shirt="#141414", pants="#5b2a86", shoes="#c0c0c0", hair="#ff2e88")),
    ("Ninja", "D", "Ninja", 200, dict(skin="#2a2a2a", shirt="#2a2a2a", pants="#2a2a2a", shoes="#8b0000", hair="#8b0000")),
    ("Robo", "E", "Robo", 200, dict(skin="#b8c4cc", shirt="#7f8c96", pants="#56616b", shoes="#ff8c1a", hair="#3ad0ff")),
    ("Sunny", "F", "Sunny", 300, dict(skin="#ffdd55", shirt="#ff9f1c", pants="#2ec4b6", shoes="#e71d36", hair="#ffffff")),
    ("Chef", "G", "Chef", 300, dict(skin="#e8b894", shirt="#fafafa", pants="#333333", shoes="#222222", hair="#fafafa")),
]


def visual(mesh, centre, size, colour):
    return {"name": "visual", "position": list(centre), "scale": list(size),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": colour}}]}


def body(name, colours):
    nodes = {}
    for bone, parent, rest, (mesh, centre, size), slot in BONES:
        components = []
        if bone in MARKERS:
            components.append({"type": "PlayerBodyParts", "fields": {"type": MARKERS[bone]}})
        node = {"name": bone, "position": list(rest), "components": components,
                "children": [visual(mesh, centre, size, colours[slot])]}
        if bone in JOINTS:
            size, slot = JOINTS[bone]
            joint = visual("Sphere", (0, 0, 0), (size, size, size), colours[slot])
            joint["name"] = "joint"
            node["children"].append(joint)
        if bone == "head":
            node["children"].append(visual("Sphere", (0, 0.2, -0.01), (0.27, 0.13, 0.27), colours["hair"]))
            node["children"].append(visual("Sphere", (-0.05, 0.14, 0.11), (0.04, 0.04, 0.02), "#1a1a1a"))
            node["children"].append(visual("Sphere", (0.05, 0.14, 0.11), (0.04, 0.04, 0.02), "#1a1a1a"))
        nodes[bone] = node
        if parent:
            nodes[parent]["children"].append(node)
    return {"root": {"name": name, "scale": 2,
                     "components": [{"type": "Animator", "fields": {
                         "controller": {"asset": "animations/Animator Controller"}}}],
                     "children": [nodes["hip"]]}}


def write(path, data, comment):
    with open(path, "w") as f:
        f.write("// " + comment + "\n")
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs("assets/templates/skins", exist_ok=True)
    os.makedirs("assets/skins", exist_ok=True)
    for name, sid, display, price, colours in SKINS:
        write(f"assets/templates/skins/{name}.json", body(name, colours),
              "Generated by tools/make_skins.py: a humanoid skin body.")
        write(f"assets/skins/{name}.json",
              {"type": "Skin", "fields": {"id": sid, "name": display, "price": price,
                                          "template": {"asset": f"templates/skins/{name}"}}},
              "Generated by tools/make_skins.py.")
    write("assets/skins/Catalogue.json",
          {"type": "Skins", "fields": {"data": [{"asset": f"skins/{s[0]}"} for s in SKINS]}},
          "Generated by tools/make_skins.py: every skin, in shop order.")


if __name__ == "__main__":
    main()
