#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of a bot run and checks that the
progress store never loses or pays twice what a player earned or bought.

One data folder is played on and on: each round starts the bot (taking every
advert, spending coins) with the next seed, kills it after a random delay and
reads the store it left. After every kill:

- the store opens and passes SQLite's integrity check, and nothing was moved
  aside as damaged;
- the level never goes back (except where the run played past the last level,
  after which the game starts again at level 1);
- every store family's selected item is owned (the item and its selection
  commit together with its price);
- the mark of the mini-games a level has paid belongs to the stored level, so
  a level played again after the kill pays nothing twice;
- coins never fall unless an item or an interior step was gained in the same
  round (the bot spends coins only on those);
- at the end, no pile of temporary files is left by writes cut short.

Usage: tools/random_kills.py [--kills 1000] [--binary build/ember-grill]
                             [--most-delay 2.5] [--seed 1]
Prints one line per problem and a summary; exit 1 when any problem was seen.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

FAMILIES = ["burners", "decorations", "nozzles", "kitchenknifes"]


def read_store(data):
    """The store's values by key, and SQLite's verdict on the file."""
    path = os.path.join(data, "prefs.db")
    if not os.path.exists(path):
        return {}, "ok"
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {k: v for k, _, v in db.execute("SELECT key, type, value FROM prefs")}
    finally:
        db.close()
    return values, verdict


def owned(values, family):
    try:
        items = json.loads(values.get(family) or "{}")
    except json.JSONDecodeError:
        return None
    return items if isinstance(items, dict) else None


def wealth_parts(values):
    items = sum(len(owned(values, f) or {}) for f in FAMILIES)
    return values.get("currentCoin", 0), items, values.get("CurrentUpgradeInteriorLevel", 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--binary", default="build/ember-grill")
    parser.add_argument("--most-delay", type=float, default=2.5,
                        help="longest wait in seconds before a kill")
    parser.add_argument("--seed", type=int, default=1, help="of the kill moments")
    parser.add_argument("--keep", help="play in this folder and keep it")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    levels_csv = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets",
                              "Levels.csv")
    with open(levels_csv) as table:
        last_level = sum(1 for line in table if line.startswith("level "))
    data = args.keep or tempfile.mkdtemp(prefix="ember-kills-")
    if args.keep:
        shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    problems = []
    before = {}
    levels_finished = 0
    mid_level_with_mark = 0

    def problem(kill, text):
        problems.append(text)
        print(f"kill {kill}: {text}", flush=True)

    for kill in range(1, args.kills + 1):
        game = subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "--watch-ads", "--spend", "--levels", "100000",
             "--seed", str(kill), "--data-dir", data, "--log-level", "error"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
        time.sleep(rng.uniform(0.0, args.most_delay))
        game.send_signal(signal.SIGKILL)
        out, _ = game.communicate()
        played = [json.loads(line)["level"] for line in out.decode(errors="replace").splitlines()
                  if line.startswith('{"level":')]
        levels_finished += len(played)

        now, verdict = read_store(data)
        if verdict != "ok":
            problem(kill, f"integrity check: {verdict}")
        broken = [f for f in os.listdir(data) if ".broken-" in f]
        if broken:
            problem(kill, f"moved aside as damaged: {broken}")
            break
        level, level_before = now.get("currentLevel", 1), before.get("currentLevel", 1)
        # Past the last level (and the visit after it) the game starts again at
        # level 1, and the first levels are short: a run may wrap and play on.
        wrapped = level_before >= last_level or any(p >= last_level for p in played)
        if level < level_before and not wrapped:
            problem(kill, f"level went back from {level_before} to {level}")
        for family in FAMILIES:
            items = owned(now, family)
            if items is None:
                problem(kill, f"{family} is unreadable: {now.get(family)!r}")
                continue
            selected = now.get(family + "SelectedItem")
            if selected and selected not in items.values():
                problem(kill, f"{family}: selected {selected} is not owned ({items})")
        mark = now.get("MiniGamesPaid") or ""
        if mark:
            mid_level_with_mark += 1
            if not mark.startswith(f"{level}:"):
                problem(kill, f"mini-game mark {mark!r} is not of the stored level {level}")
        coins, items, steps = wealth_parts(now)
        coins_before, items_before, steps_before = wealth_parts(before)
        if coins < coins_before and items + steps <= items_before + steps_before:
            problem(kill, f"coins fell from {coins_before} to {coins} with nothing gained")
        before = now

    # A write cut short leaves its temporary file until the next write of the
    # same file; they must not pile up.
    left = [f for f in os.listdir(data) if ".tmp." in f]
    if len(left) > 3:
        problem(args.kills, f"{len(left)} temporary files left: {left[:5]}")
    print(f"{args.kills} kills, {levels_finished} levels finished between them, "
          f"{mid_level_with_mark} kills inside a level after a mini-game had paid, "
          f"final level {before.get('currentLevel', 1)}, coins {before.get('currentCoin', 0)}: "
          f"{len(problems)} problems")
    if not args.keep:
        shutil.rmtree(data, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
