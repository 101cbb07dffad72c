#!/usr/bin/env python3
"""Fails when a text that counts ("%n task(s)") has no English forms in the plural catalogue.

Qt reads a counted text's forms from a translation even in English, so a text missing from
core/support/texts/plurals_en.ts shows as "1 task(s)". A text is found by its "(s)", in C++ sources,
headers and QML, also where the call's text stands on the next line, and named by its context: the
one QCoreApplication::translate(), QT_TRANSLATE_N_NOOP() or qsTranslate() gives, for tr() and
QT_TR_N_NOOP() the class of the function or class it stands in, and for qsTr() the QML file's name.

Usage: check-plurals.py [source folder]; the default is the tree this script belongs to.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

# The text may stand on the line after the call's opening.
NAMED = re.compile(r'\b(?:translate|QT_TRANSLATE_N_NOOP|qsTranslate)\(\s*"(\w+)",\s*"([^"]*\(s\)[^"]*)"')
TR = re.compile(r'(?:\b(\w+)::)?\b(?:tr|QT_TR_N_NOOP)\(\s*"([^"]*\(s\)[^"]*)"')
QSTR = re.compile(r'\bqsTr\(\s*"([^"]*\(s\)[^"]*)"')
DEFINITION = re.compile(r"^[^\s#/].*?\b(\w+)::~?\w+\(", re.MULTILINE)
CLASS = re.compile(r"^\s*(?:class|struct)\s+(?:\w+\s+)?(\w+)\s*(?:final\s*)?[:{]", re.MULTILINE)
# Texts whose own words are "(s)", as (context, text, reason).
AS_WRITTEN = [
    ("TaskRowPresenter", "Blocked by %n task(s)", "the row's help text is worded so"),
    ("SyncStatusText", "Offline — %n change(s) queued", "the sync dot's tooltip is worded so"),
]


def counted_texts(path):
    """Each counted text of a file as (line, context, text): a QML file's texts take its name as
    their context, a C++ text the class of the function or class it stands in."""
    code = path.read_text(encoding="utf-8")
    line_of = lambda offset: code.count("\n", 0, offset) + 1
    for found in NAMED.finditer(code):
        yield line_of(found.start()), found.group(1), found.group(2)
    if path.suffix == ".qml":
        for found in QSTR.finditer(code):
            yield line_of(found.start()), path.stem, found.group(1)
        return
    scopes = sorted([(m.start(), m.group(1)) for m in DEFINITION.finditer(code)]
                    + [(m.start(), m.group(1)) for m in CLASS.finditer(code)])
    def context_at(offset):
        names = [name for start, name in scopes if start <= offset]
        return names[-1] if names else None
    for found in TR.finditer(code):
        yield line_of(found.start()), found.group(1) or context_at(found.start()), found.group(2)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    catalogue = ElementTree.parse(root / "core/support/texts/plurals_en.ts").getroot()
    known = {(context.findtext("name"), message.findtext("source"))
             for context in catalogue.iter("context") for message in context.iter("message")}
    known |= {(context, text) for context, text, _ in AS_WRITTEN}
    missing = [f"{path.relative_to(root)}:{number}: {context} \"{text}\""
               for folder in ("platform", "core", "app", "widgets")
               for path in sorted(p for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h", ".qml"))
               for number, context, text in sorted(counted_texts(path)) if (context, text) not in known]
    for line in missing:
        print(line)
    if missing:
        print("Each counted text needs its forms in core/support/texts/plurals_en.ts, under its context.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
