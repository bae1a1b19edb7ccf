#!/usr/bin/env python3
"""Checks the layer order of the source folders.

The order is SKARNIVAL_FOLDERS in the top-level CMakeLists.txt, lowest first (docs/layers.md says why).
A folder may use only folders listed before it. This fails on:
  - a library that links a folder at its own level or above it (which includes every mutual pair);
  - an #include "folder/..." of a folder above the including file's folder;
  - an #include of a lower folder that the including folder's library does not link, directly or
    through the folders it links (the include would only work by accident of the include path).
Folders of the list that do not exist yet are skipped. Prints every problem, exits 1 if there is one.
Usage: scripts/check-layers.py [SOURCE_DIR]
"""
import os
import re
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def strip_cmake_comments(text):
    return re.sub(r"#[^\n]*", "", text)


top = strip_cmake_comments(read(os.path.join(root, "CMakeLists.txt")))
match = re.search(r"set\(\s*SKARNIVAL_FOLDERS\s+([^)]*)\)", top)
if not match:
    sys.exit("check-layers: SKARNIVAL_FOLDERS not found in CMakeLists.txt")
order = match.group(1).split()
rank = {folder: i for i, folder in enumerate(order)}


def target_folder(target):
    """The folder a library target comes from: engine_core -> engine/core, race -> race."""
    folder = target.replace("engine_", "engine/", 1) if target.startswith("engine_") else target
    return folder if folder in rank else None


def folder_of_include(path):
    """The listed folder an include path points into (the longest match), or None."""
    best = None
    for folder in order:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


# Direct links of each folder, from every skarnival_library(... DEPS ...) and target_link_libraries in it.
links = {}
for folder in order:
    directory = os.path.join(root, folder)
    if not os.path.isdir(directory):
        continue
    deps = set()
    for dirpath, _, files in os.walk(directory):
        if "CMakeLists.txt" not in files:
            continue
        text = strip_cmake_comments(read(os.path.join(dirpath, "CMakeLists.txt")))
        for call in re.finditer(r"(skarnival_library|target_link_libraries)\s*\(([^)]*)\)", text):
            for word in call.group(2).split()[1:]:
                dep = target_folder(word)
                if dep and dep != folder:
                    deps.add(dep)
    links[folder] = deps

problems = []
for folder, deps in links.items():
    for dep in sorted(deps):
        if rank[dep] > rank[folder]:
            mutual = folder in links.get(dep, set())
            kind = "mutual dependency" if mutual else "upward dependency"
            problems.append(f"{folder}/CMakeLists.txt: {kind}: links {dep}, which comes after it")


def reachable(folder):
    seen, stack = set(), [folder]
    while stack:
        for dep in links.get(stack.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                stack.append(dep)
    return seen


include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
for folder in links:
    allowed = reachable(folder)
    for dirpath, _, files in os.walk(os.path.join(root, folder)):
        # A listed folder inside this one (engine/ui inside engine) is checked on its own.
        if os.path.relpath(dirpath, root) != folder and os.path.relpath(dirpath, root) in rank:
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            relative = os.path.relpath(path, root)
            owner = folder_of_include(relative)
            if owner != folder:
                continue
            for number, line in enumerate(read(path).splitlines(), 1):
                found = include.match(line)
                if not found:
                    continue
                target = folder_of_include(found.group(1))
                if target is None or target == folder:
                    continue
                if rank[target] > rank[folder]:
                    problems.append(f"{relative}:{number}: includes {found.group(1)} of {target}, "
                                    f"which comes after {folder}")
                elif target not in allowed:
                    problems.append(f"{relative}:{number}: includes {found.group(1)}, but {folder} "
                                    f"does not link {target}")

for problem in problems:
    print(problem)
if problems:
    print(f"check-layers: {len(problems)} problem(s); the order is SKARNIVAL_FOLDERS in CMakeLists.txt")
    sys.exit(1)
print(f"check-layers: {len(links)} folders in order")
