#!/usr/bin/env python3
"""Plays one game script headless and checks what the game showed.

usage: check_flow.py BOGWADDLE3 SCRIPT WORKDIR

The game runs in an empty WORKDIR (character files and text lists land there) with
`--headless --script SCRIPT --transcript WORKDIR/transcript --seed N` (1 unless a
`seed` line says otherwise), and with `--data-dir DIR` when a `data` line names test
data compiled from tests/game/fixtures. The checks are
read from the file beside SCRIPT with the extension ".expect", one per line:

  # ...               a comment
  prepare NAME BYTES  before the run: writes the file NAME in WORKDIR; each word of
                      BYTES is a byte in hex ("27") or a run of one ("00*2929")
  status N            the exit status the run must end with (default 0)
  seed N              the game's random seed for the run (default 1)
  data DIR            the game's data folder for the run, relative to the program's
                      folder (default: its own "data"; test data is "fixtures/NAME")
  in NAME             the checks below look at NAME in WORKDIR (default "transcript")
  absent GLOB         no file in WORKDIR matches GLOB
  differ A B          the files A and B in WORKDIR differ (two screenshots of a moving scene)
  same NAME FILE      NAME in WORKDIR holds exactly the bytes of FILE (beside SCRIPT)
  ! TEXT              no line of the file holds TEXT
  ~ REGEX             a line after the previous match matches REGEX (Python syntax)
  > TEXT              the very next line after the previous match holds TEXT
  TEXT                a line after the previous match holds TEXT (matches go in order)

TEXT is compared as written, after leading and trailing blanks are dropped.
"""
import fnmatch
import os
import re
import subprocess
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def prepare(workdir, words):
    data = bytearray()
    for word in words[1:]:
        value, _, count = word.partition("*")
        data += bytes([int(value, 16)]) * (int(count) if count else 1)
    with open(os.path.join(workdir, words[0]), "wb") as f:
        f.write(data)


def main():
    game, script, workdir = sys.argv[1:4]
    expect = os.path.splitext(script)[0] + ".expect"
    with open(expect, encoding="utf-8") as f:
        checks = [line.rstrip("\n") for line in f]

    os.makedirs(workdir, exist_ok=True)
    for name in os.listdir(workdir):
        os.remove(os.path.join(workdir, name))
    status, seed, data = 0, 1, None
    for line in checks:
        words = line.split()
        if words[:1] == ["prepare"]:
            prepare(workdir, words[1:])
        elif words[:1] == ["status"]:
            status = int(words[1])
        elif words[:1] == ["seed"]:
            seed = int(words[1])
        elif words[:1] == ["data"]:
            data = words[1]

    transcript = os.path.join(workdir, "transcript")
    # A session's settlement writes the game's records file beside the program: every flow
    # leaves it as it found it, so that the next one reads the same records.
    data_dir = os.path.join(os.path.dirname(os.path.abspath(game)), data or "data")
    if not os.path.isdir(data_dir):
        fail("no data folder " + data_dir)
    records = os.path.join(data_dir, "b3record.b3")
    saved = open(records, "rb").read() if os.path.exists(records) else None
    command = [game, "--headless", "--script", os.path.abspath(script), "--transcript", transcript,
               "--seed", str(seed)]
    if data is not None:
        command += ["--data-dir", data_dir]
    try:
        run = subprocess.run(command, cwd=workdir, capture_output=True, text=True)
    finally:
        if saved is not None:
            with open(records, "wb") as f:
                f.write(saved)
    if run.returncode != status:
        fail("exit status %d, expected %d\n%s" % (run.returncode, status, run.stderr))

    current, lines, position = None, [], 0

    def load(name):
        path = os.path.join(workdir, name)
        if not os.path.exists(path):
            fail("the run wrote no file " + name)
        with open(path, encoding="utf-8") as f:
            return [l.rstrip("\n") for l in f]

    for number, raw in enumerate(checks, 1):
        line = raw.strip()
        if not line or line.startswith("#") or line.split()[0] in ("prepare", "status", "seed", "data"):
            continue
        where = "%s:%d" % (os.path.basename(expect), number)
        if line.startswith("in "):
            current, position = line[3:].strip(), 0
            lines = load(current)
            continue
        if current is None:
            current, lines = "transcript", load("transcript")
        if line.startswith("differ "):
            names = line.split()[1:]
            contents = []
            for name in names:
                path = os.path.join(workdir, name)
                if not os.path.exists(path):
                    fail("%s: the run wrote no file %s" % (where, name))
                with open(path, "rb") as f:
                    contents.append(f.read())
            if len(contents) != 2 or contents[0] == contents[1]:
                fail("%s: %s should differ" % (where, " and ".join(names)))
        elif line.startswith("same "):
            name, expected = line[5:].split()
            written = os.path.join(workdir, name)
            if not os.path.exists(written):
                fail("%s: the run wrote no file %s" % (where, name))
            with open(written, "rb") as f, open(os.path.join(os.path.dirname(script), expected), "rb") as g:
                if f.read() != g.read():
                    fail("%s: %s differs from %s" % (where, name, expected))
        elif line.startswith("absent "):
            pattern = line[7:].strip()
            found = fnmatch.filter(os.listdir(workdir), pattern)
            if found:
                fail("%s: files %s should not exist" % (where, found))
        elif line.startswith("! "):
            text = line[2:].strip()
            for l in lines:
                if text in l:
                    fail("%s: %s holds %r: %s" % (where, current, text, l))
        elif line.startswith("> "):
            text = line[2:].strip()
            if position >= len(lines) or text not in lines[position]:
                found = lines[position] if position < len(lines) else "the end of the file"
                fail("%s: the line after line %d of %s should hold %r, found: %s" %
                     (where, position, current, text, found))
            position += 1
        else:
            pattern = re.compile(line[2:].strip()) if line.startswith("~ ") else None
            for i in range(position, len(lines)):
                if (pattern.search(lines[i]) if pattern else line in lines[i]):
                    position = i + 1
                    break
            else:
                context = "\n".join(lines[max(0, position - 3):position + 12])
                fail("%s: no line of %s after line %d holds %r; from there:\n%s" %
                     (where, current, position, line, context))
    print("ok: " + os.path.basename(script))


if __name__ == "__main__":
    main()
