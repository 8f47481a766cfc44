#!/usr/bin/env python3
"""Writes the seed scripts of the editor fuzz target into tests/fuzz/corpus/editor/.

Each seed walks into one mode, menu or dialog and does what is typical there, so that the fuzzer
starts from inputs that reach every part of the editor. The byte encoding mirrors EventsFromBytes
in editor_driver.cpp: a byte below 0xE0 picks a key from its table, 0xE0 + buttons followed by two
bytes is a mouse event at (col % 80 + 1, row % 25 + 1).
"""
import hashlib
import pathlib
import re

EXTENDED = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Home", "Up", "PgUp",
            "Left", "Right", "End", "Down", "PgDn", "Ins", "Del", "C-End", "C-Home", "S-Tab",
            "A-e", "A-r", "A-t", "A-y", "A-u", "A-i", "A-o", "A-p", "A-s", "A-d", "A-l", "A-c",
            "A-n"]
TABLE = EXTENDED + ["Esc", "Enter", "Tab", "BS"] + [chr(c) for c in range(32, 127)] + ["C-Z", "C-Y"]
INDEX = {name: i for i, name in enumerate(TABLE)}
INDEX["Space"] = INDEX[" "]


def encode(script):
    out = bytearray()
    for token in re.findall(r"<[^>]+>|\S", script):
        if token.startswith("<") and len(token) > 1:
            name = token[1:-1]
            mouse = re.fullmatch(r"(Click|RClick|Move|Press|Release) (\d+),(\d+)", name)
            if mouse:
                verb, col, row = mouse.group(1), int(mouse.group(2)), int(mouse.group(3))
                buttons = {"Click": [1, 0], "RClick": [2, 0], "Move": [0], "Press": [1],
                           "Release": [0]}[verb]
                for b in buttons:
                    out += bytes([0xE0 + b, col - 1, row - 1])
                continue
            out.append(INDEX[name])
        else:
            out.append(INDEX[token])
    return bytes(out)


def to(col, row):
    return "<C-Home>" + "<Right>" * (col - 1) + "<Down>" * (row - 1)


LINE = "<Enter>" + to(20, 9) + "<Enter>"
SEEDS = {
    "main-help-and-quit": "x <F1> <Esc> <PgDn> <PgUp> <Esc> N <Esc>",
    "lines": "x <F3>" + to(10, 5) + LINE + "<F2> <F3>" + to(5, 12) + LINE + "<PgDn> <Esc>",
    "lines-mouse": "x <F3> <Click 10,5> <Move 30,9> <Click 30,9> <Click 16,25> <Click 22,25> <RClick 5,5>",
    "shapes-box": "x <F2>" + to(10, 5) + LINE + "<F2> <F1> <Esc> <Esc>",
    "other-shapes": "x <F2> <F3> <A-d>" + to(20, 8) + "<Enter> <F2> <Down> <Enter> <Enter> <Esc>",
    "characters": "x <F4>" + to(30, 10) + "<Enter> <F2> <Right> <Down> <Enter> <Enter> <Esc>",
    "text": "x <F5>" + to(10, 5) + "abc <Enter> <F5> de <Enter> fg <Esc> <F4> <F2> <F9> <Esc> <Esc>",
    "text-centre-marked": "x <F5>" + to(10, 5) + "abc <Enter> <F4> <F3>" + to(5, 5) + "<Enter>"
    + to(40, 6) + "<Enter> <F9> <Esc> <Esc>",
    "erase": "x <F3>" + to(2, 2) + LINE + "<Esc> <F6>" + to(3, 2) + "<Enter>" + to(12, 6)
    + "<Enter> <F9> <Esc>",
    "undo-redo": "x <F3>" + to(10, 5) + LINE + "<PgDn> <PgDn>" + to(10, 5) + LINE
    + "<C-Z> <C-Z> <C-Y> <Esc> <C-Z> <C-Y> <C-Y>",
    "more-load": "x <F10> <F2> <F2> <Esc> <F3> <Esc> <F1> <Esc> <Esc> <Esc>",
    "more-save": "x <F3>" + to(10, 5) + LINE + "<Esc> <F10> <F3> <F2> <Esc> NAME <Enter> <Esc>",
    "more-save-cut": "x <F10> <F3> <F3> <Esc> CUT <Enter> <Enter>" + to(10, 10) + "<Enter> <Esc>",
    "more-print": "x <F10> <F4> <F1> <Esc> <F2> <F3> <F4> <F5> <F6> <Esc> <Esc>",
    "more-copy": "x <F5> ab <Enter> <Esc> <F10> <F5> <C-Home> <Enter> <Right> <Enter>" + to(30, 12)
    + "<Enter> <Enter> <C-Z> <Esc> <Esc>",
    "more-move": "x <F5> ab <Enter> <Esc> <F10> <F6> <C-Home> <Enter> <Right> <Enter>" + to(30, 12)
    + "<Enter> <Esc>",
    "more-install": "x <F10> <F8> <Tab> <Tab> <Enter> <Esc> <Esc>",
    "status-clicks": "x <Click 20,25> <RClick 5,5> <Click 30,25> <RClick 5,5> <Click 45,25> <RClick 5,5>"
    " <Click 55,25> <RClick 5,5> <Click 64,25> <RClick 5,5> <Click 77,25> <Click 20,25> <Esc> <Esc>",
}

corpus = pathlib.Path(__file__).resolve().parent / "corpus" / "editor"
corpus.mkdir(parents=True, exist_ok=True)
for name, script in SEEDS.items():
    (corpus / ("seed-" + name)).write_bytes(encode(script))
