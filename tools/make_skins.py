#!/usr/bin/env python3
"""Writes the skins: the raw humanoid models (tools/skin_models/*.json), the
prepared skin bodies (assets/templates/skins/*.json), their skin records
(assets/skins/*.json), their icon sprites (assets/sprites/skins/*.json) and the
catalogue (assets/skins/Catalogue.json).

A raw model is what an artist's export looks like: the bare rig of primitives
at scale 1, dressed in its own colours, hats and hair, with a mesh collider on
the hip. The prepared bodies are made from them by the game's own skin
commands, exactly as a designer would:

    swellsprint skin remove-colliders FILE
    swellsprint skin make-usable FILE

(the Animator with the runner's controller, scale 2 and the body-part markers
come from there). The shop icons are then rendered from the prepared bodies
by the game's renderer in an offscreen window:

    swellsprint skin icons

Run from the repository root, after a build:
    python3 tools/make_skins.py [path/to/swellsprint]
"""
import json
import os
import subprocess
import sys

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

# Head wear, each a list of (mesh, centre, size, colour slot) on the head bone.
HAIR = [("Sphere", (0, 0.2, -0.01), (0.27, 0.13, 0.27), "hair")]
LOOKS = {
    "hair": HAIR,
    "cap": [("Sphere", (0, 0.2, 0), (0.27, 0.12, 0.27), "hat"),
            ("Cube", (0, 0.19, 0.13), (0.2, 0.02, 0.12), "hat")],
    "mohawk": [("Cube", (0, 0.25, -0.01), (0.05, 0.16, 0.24), "hair")],
    "headband": [("Cylinder", (0, 0.17, 0), (0.27, 0.03, 0.27), "hat"),
                 ("Cube", (0, 0.17, -0.15), (0.04, 0.04, 0.12), "hat")],
    "antenna": [("Cube", (0, 0.13, 0), (0.3, 0.26, 0.28), "skin"),
                ("Cylinder", (0, 0.3, 0), (0.02, 0.06, 0.02), "hat"),
                ("Sphere", (0, 0.37, 0), (0.06, 0.06, 0.06), "hair")],
    "straw": [("Cylinder", (0, 0.22, 0), (0.5, 0.015, 0.5), "hat"),
              ("Cylinder", (0, 0.27, 0), (0.24, 0.06, 0.24), "hat")],
    "toque": [("Cylinder", (0, 0.27, 0), (0.24, 0.1, 0.24), "hat"),
              ("Sphere", (0, 0.4, 0), (0.32, 0.16, 0.32), "hat")],
    "helmet": [("Sphere", (0, 0.14, 0), (0.3, 0.3, 0.3), "hat"),
               ("Cube", (0, 0.12, 0.14), (0.22, 0.04, 0.04), "hair"),
               ("Cube", (0, 0.33, -0.02), (0.04, 0.12, 0.22), "hair")],
    "bandana": [("Sphere", (0, 0.19, 0), (0.27, 0.14, 0.27), "hat"),
                ("Cube", (0.06, 0.14, 0.12), (0.07, 0.06, 0.02), "hair")],
    "wizard": [("Cylinder", (0, 0.22, 0), (0.42, 0.015, 0.42), "hat"),
               ("Cylinder", (0, 0.3, 0), (0.22, 0.08, 0.22), "hat"),
               ("Cylinder", (0, 0.42, 0), (0.15, 0.06, 0.15), "hat"),
               ("Cylinder", (0, 0.51, 0), (0.08, 0.05, 0.08), "hat"),
               ("Sphere", (0, 0.04, 0.1), (0.18, 0.18, 0.1), "hair")],
    "crown": [("Cylinder", (0, 0.25, 0), (0.24, 0.05, 0.24), "hat"),
              ("Cube", (0.08, 0.31, 0.08), (0.04, 0.06, 0.04), "hat"),
              ("Cube", (-0.08, 0.31, 0.08), (0.04, 0.06, 0.04), "hat"),
              ("Cube", (0.08, 0.31, -0.08), (0.04, 0.06, 0.04), "hat"),
              ("Cube", (-0.08, 0.31, -0.08), (0.04, 0.06, 0.04), "hat"),
              ("Sphere", (0, 0.2, -0.02), (0.26, 0.1, 0.26), "hair")],
}

# Body builds: visual size factors (x and z, y) per colour slot.
BUILDS = {
    "regular": {},
    "slim": {"pants": (0.8, 1.0)},
    "sturdy": {"shirt": (1.3, 1.0), "pants": (1.15, 1.0)},
    "round": {"shirt": (1.45, 1.05), "pants": (1.2, 1.0), "skin": (1.1, 1.1)},
}

# asset name, id, display name, price, look, build, colours
SKINS = [
    ("FancyBoy", "A", "Fancy Boy", 0, "hair", "regular",
     dict(skin="#f2c29b", shirt="#e8435a", pants="#2b3a67", shoes="#f5f5f5", hair="#3b2314", hat="#3b2314")),
    ("Sporty", "B", "Sporty", 100, "cap", "slim",
     dict(skin="#d9a27c", shirt="#2fb86a", pants="#1e1e24", shoes="#ffd23f", hair="#111111", hat="#1d6fe0")),
    ("Punk", "C", "Punk", 150, "mohawk", "slim",
     dict(skin="#f0d0b4", shirt="#141414", pants="#5b2a86", shoes="#c0c0c0", hair="#ff2e88", hat="#ff2e88")),
    ("Ninja", "D", "Ninja", 200, "headband", "regular",
     dict(skin="#2a2a2a", shirt="#2a2a2a", pants="#2a2a2a", shoes="#8b0000", hair="#8b0000", hat="#d01c1c")),
    ("Robo", "E", "Robo", 250, "antenna", "sturdy",
     dict(skin="#b8c4cc", shirt="#7f8c96", pants="#56616b", shoes="#ff8c1a", hair="#3ad0ff", hat="#56616b")),
    ("Sunny", "F", "Sunny", 300, "straw", "regular",
     dict(skin="#ffdd55", shirt="#ff9f1c", pants="#2ec4b6", shoes="#e71d36", hair="#ffffff", hat="#e8c46a")),
    ("Chef", "G", "Chef", 400, "toque", "round",
     dict(skin="#e8b894", shirt="#fafafa", pants="#333333", shoes="#222222", hair="#fafafa", hat="#ffffff")),
    ("Knight", "_1", "Knight", 500, "helmet", "sturdy",
     dict(skin="#f0c8a0", shirt="#9aa4b1", pants="#5d6672", shoes="#3a3f47", hair="#c81d25", hat="#c9d1dc")),
    ("Pirate", "_2", "Pirate", 600, "bandana", "regular",
     dict(skin="#c98e62", shirt="#f4f1e6", pants="#7a4a22", shoes="#2b1b10", hair="#111111", hat="#c0262d")),
    ("Wizard", "_3", "Wizard", 800, "wizard", "slim",
     dict(skin="#f2d1b3", shirt="#3a2a8c", pants="#2a1e66", shoes="#6b4a1d", hair="#eeeeee", hat="#4b36b3")),
    ("King", "_4", "King", 1000, "crown", "round",
     dict(skin="#f2c29b", shirt="#8c1d40", pants="#f2f2f2", shoes="#d4a017", hair="#6b4423", hat="#ffcc33")),
]


def visual(mesh, centre, size, colour):
    return {"name": "visual", "position": list(centre), "scale": [round(v, 4) for v in size],
            "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": colour}}]}


def raw_model(name, look, build, colours):
    """The bare rig as it comes out of modelling: no controller, scale 1, no markers."""
    nodes = {}
    factors = BUILDS[build]
    for bone, parent, rest, (mesh, centre, size), slot in BONES:
        fx, fy = factors.get(slot, (1.0, 1.0))
        sized = (size[0] * fx, size[1] * fy, size[2] * fx)
        node = {"name": bone, "position": list(rest), "children": [visual(mesh, centre, sized, colours[slot])]}
        if bone in JOINTS:
            diameter, joint_slot = JOINTS[bone]
            joint = visual("Sphere", (0, 0, 0), (diameter * fx, diameter, diameter * fx), colours[joint_slot])
            joint["name"] = "joint"
            node["children"].append(joint)
        if bone == "hip":
            node["components"] = [{"type": "MeshCollider", "fields": {"mesh": "Cube"}}]
        if bone == "head":
            for mesh_, centre_, size_, slot_ in LOOKS[look]:
                node["children"].append(visual(mesh_, centre_, size_, colours[slot_]))
            node["children"].append(visual("Sphere", (-0.05, 0.14, 0.11), (0.04, 0.04, 0.02), "#1a1a1a"))
            node["children"].append(visual("Sphere", (0.05, 0.14, 0.11), (0.04, 0.04, 0.02), "#1a1a1a"))
        nodes[bone] = node
        if parent:
            nodes[parent]["children"].append(node)
    return {"root": {"name": name, "children": [nodes["hip"]]}}


def write(path, data, comment):
    with open(path, "w") as f:
        f.write("// " + comment + "\n")
        json.dump(data, f, indent=1)
        f.write("\n")


def run(tool, *args):
    subprocess.run([tool, *args], check=True, stdout=subprocess.DEVNULL)


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else "build/debug/src/app/swellsprint"
    for folder in ("tools/skin_models", "assets/templates/skins", "assets/skins", "assets/sprites/skins"):
        os.makedirs(folder, exist_ok=True)
    for name, sid, display, price, look, build, colours in SKINS:
        raw = f"tools/skin_models/{name}.json"
        write(raw, raw_model(name, look, build, colours),
              f"Raw model of the skin \"{name}\" (written by tools/make_skins.py).")
        body = f"assets/templates/skins/{name}.json"
        with open(raw) as src, open(body, "w") as dst:
            dst.write(f"// The skin body \"{name}\": tools/skin_models/{name}.json prepared by\n"
                      "// swellsprint skin remove-colliders and skin make-usable.\n")
            dst.write("".join(line for line in src if not line.startswith("//")))
        run(tool, "skin", "remove-colliders", body)
        run(tool, "skin", "make-usable", body)
        os.remove(body + ".bak")
        write(f"assets/sprites/skins/{name}.json",
              {"type": "Sprite", "fields": {"color": "#ffffff", "image": f"sprites/skins/{name}.png"}},
              f"Shop icon of \"{name}\", rendered from its body by swellsprint skin icons.")
        write(f"assets/skins/{name}.json",
              {"type": "Skin", "fields": {"id": sid, "name": display, "price": price,
                                          "sprite": {"asset": f"sprites/skins/{name}"},
                                          "template": {"asset": f"templates/skins/{name}"}}},
              "Generated by tools/make_skins.py.")
    write("assets/skins/Catalogue.json",
          {"type": "Skins", "fields": {"data": [{"asset": f"skins/{s[0]}"} for s in SKINS]}},
          "Generated by tools/make_skins.py: every skin, in shop order.")
    run(tool, "skin", "icons")


if __name__ == "__main__":
    main()
