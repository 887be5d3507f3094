#!/usr/bin/env python3
"""The game and the setup program are separate programs and share no code, yet each has a
ByteReader and a ByteWriter of its own (game/base/byte_io.h, setup/base/byte_io.h) that
read and write bytes the same way. Every member the two classes have in common (the same
declaration) must have the same definition, so that a fix in one reaches the other."""
import re
import sys
from pathlib import Path

FILES = ["game/base/byte_io.h", "setup/base/byte_io.h"]
CLASSES = ["ByteReader", "ByteWriter"]
# Too few members in common would mean the check no longer looks at anything.
MIN_SHARED = 20


def members(text, cls):
    """The members of a class: declaration head -> whole definition, comments and
    spacing removed."""
    text = re.sub(r"//[^\n]*", "", text)
    start = re.search(r"\bclass " + cls + r"\b[^{]*\{", text)
    if not start:
        sys.exit(f"no class {cls}")
    found, item, depth = {}, "", 0
    for ch in text[start.end():]:
        if depth == 0 and ch == "}":
            break
        item += ch
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
        if depth == 0 and ch in ";}":
            flat = " ".join(item.split())
            flat = re.sub(r"^(public|private|protected):\s*", "", flat)
            head = re.split(r"[{;]|\s:\s", flat, maxsplit=1)[0].strip()
            if head:
                found[head] = flat
            item = ""
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    texts = [(root / f).read_text() for f in FILES]
    shared, drifted = 0, []
    for cls in CLASSES:
        game, setup = (members(t, cls) for t in texts)
        for head in sorted(set(game) & set(setup)):
            shared += 1
            if game[head] != setup[head]:
                drifted.append(f"{cls}: {head}\n  game:  {game[head]}\n  setup: {setup[head]}")
    for d in drifted:
        print("drifted apart:", d)
    if shared < MIN_SHARED:
        print(f"only {shared} members in common between {FILES[0]} and {FILES[1]}")
        return 1
    return 1 if drifted else 0


if __name__ == "__main__":
    sys.exit(main())
