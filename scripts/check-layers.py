#!/usr/bin/env python3
"""Fails when an include runs against the layers, printing each offending line.

platform/ includes neither core/, app/ nor widgets/, core/ includes neither app/ nor widgets/, and
core/ includes no Qt Quick or Qt Qml header, private ones too (core links neither, but their headers
are on the include path of every target beside the app); the widget program (widgets/) never
includes app/; each also through a path up from the including file ("../core/..."). Every header
of the tree is named by its path from the root, neither bare nor relative, in quotes or in angle
brackets.

Usage: check-layers.py [source folder]; the default is the tree this script belongs to.
"""
import os
import pathlib
import re
import sys

LAYERS = ("platform", "core", "app", "widgets")
HEADERS = ("*.h", "*.hpp")
SOURCES = ("*.h", "*.hpp", "*.cpp")
INCLUDE_LINE = re.compile(r"^\s*(?:#\s*include|Q_MOC_INCLUDE)")
INCLUDED = re.compile(r'(?:include|INCLUDE\()\s*([<"])([^>"]+)')
QT_QUICK_OR_QML = re.compile(
    r"^(?:QtQuick[A-Za-z0-9]*|QtQml[A-Za-z0-9]*)(?:/|$)|^(?:QQuick|QQml|QJS)[A-Za-z]*$"
    r"|(?:^|/)(?:qqml|qquick|qjs)[a-z0-9_]*\.h$"
)
# (including layer, included layer) pairs that run against the layers.
UPWARDS = (("platform", "core"), ("platform", "app"), ("platform", "widgets"), ("core", "app"), ("core", "widgets"),
           ("widgets", "app"))
# Files the build makes beside a source, which are included by their bare name.
GENERATED = re.compile(r"^moc_|\.moc$")


def layer_of(path):
    return path.parts[0] if path.parts else ""


def headers_by_name(root):
    """The layer of each header of the tree by its bare name (a name in two layers counts as the
    later one's, the one the rules keep others from)."""
    found = {}
    for layer in LAYERS:
        for pattern in HEADERS:
            for header in (root / layer).rglob(pattern):
                found[header.name] = layer
    return found


def included_layer(root, file, included, quote, by_name):
    """The layer of the included name as the compiler finds it: beside the including file (or up
    from it), from the root, or by its bare name through a folder of the tree on the include path."""
    if quote == '"' and (root / file.parent / included).is_file():
        return layer_of(pathlib.PurePath(os.path.normpath(file.parent / included)))
    if (root / included).is_file():
        return layer_of(pathlib.PurePath(included))
    return by_name.get(pathlib.PurePath(included).name, "")


def problem(root, file, included, quote, by_name):
    layer = layer_of(file)
    if layer == "core" and QT_QUICK_OR_QML.search(included):
        return "core includes Qt Quick or Qt Qml"
    target = included_layer(root, file, included, quote, by_name)
    if (layer, target) in UPWARDS:
        return f"{layer} includes {target}"
    # In angle brackets, a name that is not the tree's is the system's or a library's.
    if quote != '"' and not target:
        return None
    if "/" not in included and not GENERATED.search(included):
        return "a header named bare: include it by its path from the root"
    if "/../" in f"/{included}/" or "/./" in f"/{included}/":
        return "a header named by a relative path: include it by its path from the root"
    return None


def include_lines(root):
    """Each (file from the root, line number, text) of an include, by file and line."""
    files = sorted(path.relative_to(root) for layer in LAYERS for pattern in SOURCES
                   for path in (root / layer).rglob(pattern))
    for file in files:
        for number, text in enumerate((root / file).read_text(encoding="utf-8").splitlines(), 1):
            if INCLUDE_LINE.search(text):
                yield file, number, text


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    by_name = headers_by_name(root)
    failed = False
    for file, number, text in include_lines(root):
        match = INCLUDED.search(text)
        if not match:
            continue
        reason = problem(root, file, match.group(2), match.group(1), by_name)
        if reason:
            print(f"{file}:{number}: {text}    <- {reason}")
            failed = True
    if failed:
        print("Includes run from app or widgets to core to platform only, name headers by their path from the "
              "root, and core stays free of Qt Quick and Qt Qml.", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
