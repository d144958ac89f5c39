#!/usr/bin/env python3
"""Plays two pipe-protocol brains against each other through the match
manager c-gomoku-cli and prints the score with its 95 % interval and Elo.

  scripts/tournament-match.py --cli PATH --engine NAME=COMMAND --engine NAME=COMMAND
                              [--size 15|20] [--rule 0|1] [--tc 20/1 | --nodes N] [--games 40]
                              [--seed 1] [--concurrency N] [--out DIR]

It takes the manager and the brains as paths and fetches nothing. Each game
starts from a random three-stone opening (black, white, black near the
centre), written with the seed to DIR/openings.txt, and each opening is
played twice with the colours swapped, so --games must be even. The time
control is c-gomoku-cli's: `20/1` is 20 s a game and at most 1 s a move,
`5/0.2` 5 s and 0.2 s; --nodes N instead limits every move to N nodes
(INFO max_node) with no clock, for matches that replay exactly. Each brain
gets one thread and the tournament's 350 MB.

The manager's SGF (DIR/games.sgf) is read back for the result: wins,
losses and draws of the first engine, by colour and by how each game ended,
and both brains' move times (the manager's own clock, from the command to
the answer). The interval is Wilson's for the score over the games, draws
as half points; Elo follows from the score by the logistic formula, so a
score of 100 % gives only a lower bound.
"""

import argparse
import math
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

CENTRE_RADIUS = 3
Z95 = 1.959963984540054


def make_openings(count, seed, radius=CENTRE_RADIUS):
    """`count` different three-stone openings as offsets from the centre:
    each stone within `radius` of it and touching, or one cell from, a stone
    before it, as openings of the field are."""
    generator = random.Random(seed)
    seen = set()
    openings = []
    while len(openings) < count:
        stones = [(generator.randint(-1, 1), generator.randint(-1, 1))]
        while len(stones) < 3:
            base = generator.choice(stones)
            stone = (base[0] + generator.randint(-2, 2), base[1] + generator.randint(-2, 2))
            if stone not in stones and max(abs(stone[0]), abs(stone[1])) <= radius:
                stones.append(stone)
        key = tuple(stones)
        if key in seen:
            continue
        seen.add(key)
        openings.append(stones)
    return openings


def opening_line(stones):
    return ", ".join(f"{x},{y}" for x, y in stones)


def wilson_interval(points, games):
    """The 95 % interval of a score of `points` out of `games`."""
    if games == 0:
        return 0.0, 1.0
    share = points / games
    denominator = 1 + Z95 * Z95 / games
    middle = (share + Z95 * Z95 / (2 * games)) / denominator
    half = Z95 * math.sqrt(share * (1 - share) / games + Z95 * Z95 / (4 * games * games)) / denominator
    return max(0.0, middle - half), min(1.0, middle + half)


def elo(share):
    """The rating difference a score share means; None past either end."""
    if share <= 0.0 or share >= 1.0:
        return None
    return -400.0 * math.log10(1.0 / share - 1.0)


def elo_text(value, bound):
    if value is not None:
        return f"{round(value):+d}"
    return "+inf" if bound > 0 else "-inf"


def read_games(sgf_text):
    """The games of c-gomoku-cli's SGF: names, result, reason and each
    played move's colour and time in milliseconds (openings left out)."""
    games = []
    for tree in re.findall(r"\(;FF\[4\].*?\)\s*(?=\(;|\Z)", sgf_text, re.S):
        def root(name):
            found = re.search(name + r"\[([^\]]*)\]", tree)
            return found.group(1) if found else ""
        moves = [(colour, int(time_ms))
                 for colour, time_ms in re.findall(r";([BW])\[[a-z]{2}\]C\[(\d+)ms\]", tree)]
        games.append({"black": root("PB"), "white": root("PW"), "result": root("RE"),
                      "reason": root("TE"), "moves": moves})
    return games


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def summarise(games, first, second, turn_limit_ms=None):
    """The match from the first engine's side, as lines of text; a move
    slower than `turn_limit_ms` is counted."""
    tally = {"win": 0, "loss": 0, "draw": 0}
    by_colour = {"black": [0, 0], "white": [0, 0]}
    reasons = {}
    faults = {}
    times = {first: [], second: []}
    game_totals = {first: [], second: []}
    for game in games:
        colour = "black" if game["black"] == first else "white"
        winner = {"B+1": "black", "W+1": "white"}.get(game["result"])
        outcome = "draw" if winner is None else ("win" if winner == colour else "loss")
        tally[outcome] += 1
        by_colour[colour][0] += 1
        by_colour[colour][1] += {"win": 1.0, "draw": 0.5, "loss": 0.0}[outcome]
        reasons[game["reason"]] = reasons.get(game["reason"], 0) + 1
        # A game not won by five was lost by a fault of the loser's: time,
        # a crash, an illegal move.
        if winner is not None and "five" not in game["reason"]:
            loser = game["white"] if winner == "black" else game["black"]
            faults[loser] = faults.get(loser, 0) + 1
        totals = {first: 0, second: 0}
        for side, time_ms in game["moves"]:
            name = game["black"] if side == "B" else game["white"]
            if name in times:
                times[name].append(time_ms)
                totals[name] += time_ms
        for name, total in totals.items():
            game_totals[name].append(total)

    count = len(games)
    points = tally["win"] + 0.5 * tally["draw"]
    low, high = wilson_interval(points, count)
    share = points / count if count else 0.0
    lines = [
        f"{first}: won {tally['win']}, lost {tally['loss']}, drew {tally['draw']} of {count}: "
        f"{points:g}/{count} = {100 * share:.1f} % (95 %: {100 * low:.1f} to {100 * high:.1f} %)",
        f"Elo {first} - {second}: {elo_text(elo(share), share - 0.5)} "
        f"({elo_text(elo(low), low - 0.5)} to {elo_text(elo(high), high - 0.5)})",
        f"{first} as black: {by_colour['black'][1]:g}/{by_colour['black'][0]}, "
        f"as white: {by_colour['white'][1]:g}/{by_colour['white'][0]}",
        "endings: " + "; ".join(f"{reason or 'none given'} {number}"
                                for reason, number in sorted(reasons.items())),
        f"games lost by a fault (time, a crash, an illegal move): {first} {faults.get(first, 0)}, "
        f"{second} {faults.get(second, 0)}",
    ]
    for name in (first, second):
        if times[name]:
            lines.append(f"{name} move times: {len(times[name])} moves, median {percentile(times[name], 0.5)} ms, "
                         f"90 % {percentile(times[name], 0.9)} ms, slowest {max(times[name])} ms; "
                         f"a game's thinking median {percentile(game_totals[name], 0.5) / 1000:.1f} s, "
                         f"most {max(game_totals[name]) / 1000:.1f} s")
            if turn_limit_ms is not None:
                late = sum(1 for time_ms in times[name] if time_ms > turn_limit_ms)
                lines.append(f"{name} moves over the {turn_limit_ms} ms a move: {late}")
    return lines


def engine_argument(text):
    name, separator, command = text.partition("=")
    if not separator or not name or not command.strip():
        raise argparse.ArgumentTypeError(f"{text!r} is not NAME=COMMAND")
    if re.search(r"[\s=\"]", name):
        raise argparse.ArgumentTypeError(f"the name {name!r} may not hold spaces, '=' or quotes")
    program = shlex.split(command)[0]
    if not os.access(program, os.X_OK):
        raise argparse.ArgumentTypeError(f"{program!r} is not an executable path")
    return name, command


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True, help="the c-gomoku-cli program")
    parser.add_argument("--engine", type=engine_argument, action="append", required=True,
                        help="NAME=COMMAND, twice: the first is scored")
    parser.add_argument("--size", type=int, choices=[15, 20], default=15)
    parser.add_argument("--rule", type=int, choices=[0, 1], default=0,
                        help="0: five or more wins (freestyle); 1: exactly five")
    limit = parser.add_mutually_exclusive_group()
    limit.add_argument("--tc", default=None, help="match_seconds/turn_seconds, as 20/1 (the default) or 5/0.2")
    limit.add_argument("--nodes", type=int, default=None, help="a node limit per move, no clock")
    parser.add_argument("--games", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--concurrency", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--out", default=None, help="where the openings, SGF and log go (default: a new folder)")
    options = parser.parse_args()

    if len(options.engine) != 2:
        parser.error("give --engine exactly twice")
    if options.games < 2 or options.games % 2:
        parser.error("--games must be even and at least 2: each opening is played twice")
    if options.engine[0][0] == options.engine[1][0]:
        parser.error("the two engines need different names")
    if not os.access(options.cli, os.X_OK):
        parser.error(f"{options.cli!r} is not an executable path")
    if options.nodes is None and options.tc is None:
        options.tc = "20/1"
    if options.tc is not None and not re.fullmatch(r"\d+(\.\d+)?(/\d+(\.\d+)?)?", options.tc):
        parser.error(f"--tc {options.tc!r} is not match_seconds/turn_seconds")

    out = options.out or tempfile.mkdtemp(prefix="tournament-match-")
    os.makedirs(out, exist_ok=True)
    openings_path = os.path.join(out, "openings.txt")
    sgf_path = os.path.join(out, "games.sgf")
    if os.path.exists(sgf_path):
        os.remove(sgf_path)
    with open(openings_path, "w", encoding="ascii") as openings:
        for stones in make_openings(options.games // 2, options.seed):
            openings.write(opening_line(stones) + "\n")

    each = ["thread=1", "maxmemory=367001600", "tolerance=3"]
    each.append(f"tc={options.tc}" if options.tc is not None else f"nodes={options.nodes}")
    command = [os.path.abspath(options.cli), "-each", *each]
    for name, engine_command in options.engine:
        command += ["-engine", f"name={name}", f"cmd={engine_command}"]
    command += ["-rule", str(options.rule), "-boardsize", str(options.size), "-games", str(options.games),
                "-repeat", "-concurrency", str(options.concurrency), "-openings", f"file={openings_path}",
                "order=sequential", "-sgf", sgf_path]

    control = f"{options.tc.replace('/', ' s a game, ')} s a move" if options.tc is not None and "/" in options.tc \
        else (f"{options.tc} s a game" if options.tc is not None else f"{options.nodes} nodes a move")
    first, second = options.engine[0][0], options.engine[1][0]
    print(f"{first} vs {second}: {options.size} x {options.size}, rule {options.rule}, {control}, "
          f"{options.games} games ({options.games // 2} openings, seed {options.seed}), "
          f"concurrency {options.concurrency}", flush=True)
    with open(os.path.join(out, "manager.log"), "w", encoding="utf-8") as log:
        status = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, cwd=out).returncode
    if status != 0 or not os.path.exists(sgf_path):
        print(f"tournament-match: c-gomoku-cli ended with status {status}; see {out}/manager.log", file=sys.stderr)
        return 1
    with open(sgf_path, encoding="utf-8", errors="replace") as sgf:
        games = read_games(sgf.read())
    if len(games) != options.games:
        print(f"tournament-match: {len(games)} games in {sgf_path}, not {options.games}", file=sys.stderr)
        return 1
    turn_limit_ms = None
    if options.tc is not None and "/" in options.tc:
        turn_limit_ms = round(float(options.tc.split("/")[1]) * 1000)
    for line in summarise(games, first, second, turn_limit_ms):
        print(line)
    print(f"games, openings and the manager's log: {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
