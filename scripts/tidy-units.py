#!/usr/bin/python3
"""Lists what scripts/tidy.sh analyses, from a build folder configured with unity batches.

    tidy-units.py FOLDER ROOT

Reads FOLDER/compile_commands.json and writes FOLDER/tidy/compile_commands.json, which holds each
batch as the build compiles it and each of the tree's sources with its batch's command, so that
either can be analysed alone. Prints a line for each of the tree's sources: the source's path
from ROOT, its target, and the batch it is in (the source itself when it is in none).
"""
import json
import os
import re
import shlex
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.MULTILINE)
# Warnings only GCC knows: clang reports each as an unknown option.
GCC_ONLY = {"-Wno-subobject-linkage"}


def with_file(command, old, new):
    """The command with the source it compiles changed, without an output file."""
    words = [w for w in shlex.split(command) if w not in GCC_ONLY]
    out = words.index("-o")
    del words[out:out + 2]
    return shlex.join(new if w == old else w for w in words)


def main():
    folder, root = (os.path.abspath(p) + "/" for p in sys.argv[1:3])
    entries = []
    units = []
    for entry in json.load(open(folder + "compile_commands.json")):
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        target = re.search(r"CMakeFiles/([^/ ]+)\.dir/", entry["command"])
        if not target:
            continue
        if re.search(r"/Unity/unity_\d+_cxx\.cxx$", path):
            sources = INCLUDE.findall(open(path).read())
        else:
            sources = [path]
        # Not what the build folder generates (moc output, compiled QML).
        sources = [s for s in sources if s.startswith(root) and not s.startswith(folder)]
        if not sources:
            continue
        entries.append({"directory": entry["directory"], "file": path,
                        "command": with_file(entry["command"], entry["file"], path)})
        for source in sources:
            if source != path:
                entries.append({"directory": entry["directory"], "file": source,
                                "command": with_file(entry["command"], entry["file"], source)})
            units.append((source[len(root):], target.group(1), path))
    os.makedirs(folder + "tidy", exist_ok=True)
    json.dump(entries, open(folder + "tidy/compile_commands.json", "w"), indent=1)
    for unit in sorted(set(units)):
        print(*unit)


if __name__ == "__main__":
    main()
