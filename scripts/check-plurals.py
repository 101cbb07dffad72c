#!/usr/bin/env python3
"""Fails when a text that counts ("%n task(s)") has no English forms in the plural catalogue.

Qt reads a counted text's forms from a translation even in English, so a text missing from
core/support/texts/plurals_en.ts shows as "1 task(s)". A text is found by its "(s)" and named by
its context: the one QCoreApplication::translate() or QT_TRANSLATE_N_NOOP() gives, or for tr() the
class of the function it stands in.

Usage: check-plurals.py [source folder]; the default is the tree this script belongs to.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

NAMED = re.compile(r'(?:translate|QT_TRANSLATE_N_NOOP)\(\s*"(\w+)",\s*"([^"]*\(s\)[^"]*)"')
TR = re.compile(r'(?:\b(\w+)::)?\btr\(\s*"([^"]*\(s\)[^"]*)"')
DEFINITION = re.compile(r"^[^\s#/].*?\b(\w+)::~?\w+\(")
# Texts whose own words are "(s)", as (context, text, reason).
AS_WRITTEN = [
    ("TaskRowPresenter", "Blocked by %n task(s)", "the row's help text is worded so"),
    ("SyncStatusText", "Offline — %n change(s) queued", "the sync dot's tooltip is worded so"),
]


def counted_texts(path):
    context = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if definition := DEFINITION.match(line):
            context = definition.group(1)
        for found in NAMED.finditer(line):
            yield number, found.group(1), found.group(2)
        for found in TR.finditer(line):
            yield number, found.group(1) or context, found.group(2)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    catalogue = ElementTree.parse(root / "core/support/texts/plurals_en.ts").getroot()
    known = {(context.findtext("name"), message.findtext("source"))
             for context in catalogue.iter("context") for message in context.iter("message")}
    known |= {(context, text) for context, text, _ in AS_WRITTEN}
    missing = [f"{path.relative_to(root)}:{number}: {context} \"{text}\""
               for folder in ("platform", "core", "app", "widgets")
               for path in sorted((root / folder).rglob("*.cpp"))
               for number, context, text in counted_texts(path) if (context, text) not in known]
    for line in missing:
        print(line)
    if missing:
        print("Each counted text needs its forms in core/support/texts/plurals_en.ts, under its context.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
