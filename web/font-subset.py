#!/usr/bin/python3
# Writes the CJK font's subset the page ships: printable ASCII, Latin-1 and every other character
# that the game's texts (the content files and the sources) hold.
# usage: font-subset.py FONT OUTPUT SOURCE_DIR
import pathlib
import sys

from fontTools import subset

font, output, source = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
characters = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
for folder in ("content", "app", "scenes", "profile", "shop", "match", "loading", "ads", "platform"):
    for path in (source / folder).rglob("*"):
        if path.suffix in (".toml", ".cpp", ".h"):
            characters |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0xFF}
options = subset.Options()
options.font_number = 0
options.layout_features = []
options.name_IDs = ["*"]
options.notdef_outline = True
loaded = subset.load_font(font, options)
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(characters)))
subsetter.subset(loaded)
subset.save_font(loaded, output, options)
