#!/usr/bin/env python3
"""The layer check on small trees: it passes a tree in order and fails each kind of wrong-way dependency.
Usage: check_layers_test.py SOURCE_DIR (the script under test is SOURCE_DIR/scripts/check-layers.py)."""
import os
import subprocess
import sys
import tempfile

script = os.path.join(sys.argv[1], "scripts", "check-layers.py")

TOP = """set(SKARNIVAL_FOLDERS
  engine/math engine/core engine/net
  common race control
  apps)
"""

# Each folder: its CMakeLists.txt text and one source file's includes. engine/net is listed but missing.
ORDERED = {
    "engine/math": ("skarnival_library(engine_math)", []),
    "engine/core": ("skarnival_library(engine_core DEPS engine_math)", ["engine/math/Vector3.h"]),
    "common": ("skarnival_library(common DEPS engine_core)", ["engine/core/Log.h", "engine/math/Vector3.h"]),
    "race": ("skarnival_library(race DEPS common)", ["common/Helpers.h"]),
    "control": ("skarnival_library(control DEPS race)", ["race/GameController.h", "engine/core/Log.h"]),
    "apps": ("target_link_libraries(game PRIVATE control)", ["control/UserControl.h"]),
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "CMakeLists.txt"), "w") as f:
            f.write(TOP)
        for folder, (cmake, includes) in tree.items():
            os.makedirs(os.path.join(root, folder))
            with open(os.path.join(root, folder, "CMakeLists.txt"), "w") as f:
                f.write(cmake + "\n")
            with open(os.path.join(root, folder, "Source.cpp"), "w") as f:
                f.write("".join(f'#include "{path}"\n' for path in includes) + "#include <vector>\n")
        result = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        return result.returncode, result.stdout


def changed(folder, cmake=None, includes=None):
    tree = dict(ORDERED)
    old_cmake, old_includes = tree[folder]
    tree[folder] = (cmake or old_cmake, includes if includes is not None else old_includes)
    return tree


cases = [
    ("in order, a listed folder missing", ORDERED, 0, "6 folders in order"),
    ("engine includes game code", changed("engine/core", includes=["race/GameController.h"]), 1,
     "engine/core/Source.cpp:1: includes race/GameController.h of race, which comes after engine/core"),
    ("upward include in the game", changed("race", includes=["control/UserControl.h"]), 1,
     "race/Source.cpp:1: includes control/UserControl.h of control, which comes after race"),
    ("mutual link", changed("race", cmake="skarnival_library(race DEPS common control)"), 1,
     "race/CMakeLists.txt: mutual dependency: links control, which comes after it"),
    ("upward link", changed("engine/core", cmake="skarnival_library(engine_core DEPS engine_math control)"), 1,
     "engine/core/CMakeLists.txt: upward dependency: links control, which comes after it"),
    ("include of a lower folder not linked", changed("race", cmake="skarnival_library(race)"), 1,
     "race/Source.cpp:1: includes common/Helpers.h, but race does not link common"),
]
failures = 0
for name, tree, code, expected in cases:
    got_code, output = run(tree)
    if got_code != code or expected not in output:
        failures += 1
        print(f"FAIL {name}: exit {got_code} (expected {code})\n{output}")
    else:
        print(f"ok   {name}")
sys.exit(1 if failures else 0)
