#!/usr/bin/env python3
"""Feeds damaged copies of real saves to the text player and checks that
nothing is lost.

    python3 scripts/damage-saves.py [--count N] [--seed S] [--qhdata PATH] [--data DIR]

For each damaged file: a fresh HOME holding a player's saves (the seeds of
fuzz/corpus, written by the real game), one of its files damaged (a number
pushed to an extreme, a line dropped, doubled or cut, a stray key, bytes
flipped or the file cut short), then `qhdata play` resumes, looks at the chart,
makes a choice and quits. It must end on its own (no signal, no sanitizer
report), the damaged bytes must still be on disk (in place, or beside as
".damaged"), and every file a sound run leaves alone must be left alone.
Point --qhdata at a sanitizer build's qhdata to run the same under ASan+UBSan.
"""
import argparse
import hashlib
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

# The player's folder as the seeds fill it: file name -> seed (see fuzz/README.md).
LAYOUTS = {
    "mid_fight": {
        "profiles/resume1.dat": "saves/resume_mid_fight",
        "profiles/sec1-1.dat": "saves/section_one_book1",
        "misc/ts.dat": "saves/timestamps_written",
        "profiles/profiles.dat": "profiles/awards_book_one",
    },
    "book_two": {
        "profiles/resume1.dat": "saves/resume_book_two",
        "profiles/campaign1.dat": "saves/campaign_two_books",
        "profiles/profiles.dat": "profiles/awards_book_one",
    },
}

COMMANDS = "chart\n1\n2\nquit\n"
EXTREMES = ["2147483647", "-2147483648", "99999999999999999999", "-1", "0", "", "x", "1e9"]


def seed_bytes(name):
    with open(os.path.join(CORPUS, name), "rb") as f:
        return f.read()[1:]  # the seeds carry one leading byte for the fuzzer


def checksums(top):
    sums = {}
    for folder, _, files in os.walk(top):
        for f in files:
            path = os.path.join(folder, f)
            with open(path, "rb") as fh:
                sums[os.path.relpath(path, top)] = hashlib.sha256(fh.read()).hexdigest()
    return sums


def decode(qhdata, raw, work):
    src, dst = os.path.join(work, "in.dat"), os.path.join(work, "in.txt")
    with open(src, "wb") as f:
        f.write(raw)
    if subprocess.run([qhdata, "decode", src, dst], capture_output=True).returncode != 0:
        return None
    with open(dst, "rb") as f:
        return f.read()


def encode(qhdata, text, work):
    src, dst = os.path.join(work, "out.txt"), os.path.join(work, "out.dat")
    with open(src, "wb") as f:
        f.write(text)
    subprocess.run([qhdata, "encode", src, dst], check=True, capture_output=True)
    with open(dst, "rb") as f:
        return f.read()


def damage_text(text, rng):
    """One plausible damage to a save's text: what a bad sector or a stray
    edit does to one line."""
    lines = text.split(b"\n")
    i = rng.randrange(len(lines))
    kind = rng.randrange(6)
    if kind == 0:  # a number pushed to an extreme
        numbered = [k for k, l in enumerate(lines) if b": " in l]
        if numbered:
            i = rng.choice(numbered)
            key = lines[i].split(b": ")[0]
            lines[i] = key + b": " + rng.choice(EXTREMES).encode() + b"\r"
    elif kind == 1:
        del lines[i]
    elif kind == 2:
        lines.insert(i, lines[i])
    elif kind == 3:
        lines[i] = lines[i][: rng.randrange(len(lines[i]) + 1)]
    elif kind == 4:
        lines.insert(i, rng.choice([b"ID: 5000\r", b"ID: -7\r", b"ID:\r", b"NAME: \r"]))
    else:
        lines = lines[:i]
    return b"\n".join(lines)


def damage_bytes(raw, rng):
    data = bytearray(raw)
    if not data:
        return bytes(data)
    if rng.random() < 0.5:
        for _ in range(rng.randint(1, 4)):
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
        return bytes(data)
    return bytes(data[: rng.randrange(len(data))])


def run_once(args, layout, target, damaged, allowed):
    """Returns (problem or None, the files the run changed); `allowed` None
    lets any file change."""
    home = tempfile.mkdtemp(prefix="qh-damage-")
    try:
        user = os.path.join(home, "Documents", "Quillhaven", "data")
        for rel, seed in LAYOUTS[layout].items():
            path = os.path.join(user, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(damaged if rel == target else seed_bytes(seed))
        before = checksums(user)
        env = dict(os.environ, HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        try:
            run = subprocess.run([args.qhdata, "play", args.data, "--seed", "3"],
                                 input=COMMANDS.encode(), capture_output=True, env=env,
                                 timeout=60)
        except subprocess.TimeoutExpired:
            return "hung", set()
        out = run.stdout + run.stderr
        after = checksums(user)
        # Files the run made anew take nothing away; those it rewrote or
        # removed might.
        changed = {rel for rel in before if before[rel] != after.get(rel)}
        if run.returncode < 0 or run.returncode >= 128:
            return "ended by signal %d" % abs(run.returncode), changed
        for word in (b"runtime error", b"AddressSanitizer", b"LeakSanitizer"):
            if word in out:
                return "sanitizer: " + out[out.find(word):][:300].decode(errors="replace"), changed
        digest = hashlib.sha256(damaged).hexdigest()
        if digest not in (after.get(target), after.get(target + ".damaged")) and \
                (b"damaged" in out or b"cannot be read" in out):
            return "the damaged %s was replaced and no copy kept" % target, changed
        for rel in changed - (allowed or changed) - {target, target + ".damaged"}:
            return "%s changed (only %s was damaged)" % (rel, target), changed
        told = b"damaged" in out or b"cannot be read" in out
        return None, changed | ({"(told)"} if told else set())
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--count", type=int, default=200, help="damaged files per player file")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--qhdata", default=os.path.join(ROOT, "build", "tools", "qhdata"))
    ap.add_argument("--data", default=os.path.join(ROOT, "build", "data"))
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="qh-damage-work-")
    failures = total = told = 0
    try:
        for layout, files in LAYOUTS.items():
            # What a sound run rewrites (the resume at quit, the timestamps)
            # may change in a damaged one too; nothing else may.
            resume = "profiles/resume1.dat"
            problem, allowed = run_once(args, layout, resume,
                                        seed_bytes(files[resume]), None)
            if problem:
                print("%s: the sound saves fail: %s" % (layout, problem))
                return 1
            for target, seed in files.items():
                raw = seed_bytes(seed)
                text = decode(args.qhdata, raw, work)
                for n in range(args.count):
                    if text is not None and n % 4 != 3:
                        damaged = encode(args.qhdata, damage_text(text, rng), work)
                    else:
                        damaged = damage_bytes(raw, rng)
                    total += 1
                    problem, changed = run_once(args, layout, target, damaged, allowed)
                    told += "(told)" in changed
                    if problem:
                        failures += 1
                        keep = os.path.join(tempfile.gettempdir(),
                                            "qh-damage-failure-%d.dat" % failures)
                        with open(keep, "wb") as f:
                            f.write(damaged)
                        print("%s %s #%d: %s (file kept as %s)" % (layout, target, n,
                                                                   problem, keep))
                print("%s %s: %d damaged files" % (layout, target, args.count), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d damaged files (the player was told of %d), %d problems" % (total, told, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
