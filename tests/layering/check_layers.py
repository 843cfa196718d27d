#!/usr/bin/env python3
"""Checks that the source folders form layers: a folder includes only from its own layer's folders
below it, never from one above, and no two folders include each other."""
import re
import sys
from pathlib import Path

# Lowest first. A folder may include from any folder of a lower layer; within a layer, only itself.
LAYERS = [
    ["Helpers"],
    ["Common"],
    ["QMLExtensions"],
    ["Records"],
    ["Debug", "Connectivity"],
    ["Services"],
    ["Models"],
    ["History"],
    ["Theme", "Control"],
    ["Tray", "Platform"],
    ["."],  # main, the application object, the program and the run guard
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    src = Path(sys.argv[1])
    rank = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
    generated = {"Common/buildconfig.h"}
    problems = []
    for path in sorted(list(src.rglob("*.h")) + list(src.rglob("*.cpp"))):
        relative = path.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else "."
        if folder not in rank:
            problems.append(f"{relative}: the folder {folder} has no layer")
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            parts = Path(target).parts
            if target in generated or target.endswith(".moc"):
                continue
            to = parts[0] if len(parts) > 1 else "."
            if to == folder:
                continue
            if to not in rank:
                problems.append(f"{relative}: includes {target} from an unknown folder")
            elif rank[to] >= rank[folder]:
                problems.append(f"{relative}: includes {target}, which is not below {folder}")
    for problem in problems:
        print(problem)
    print(f"layers: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
