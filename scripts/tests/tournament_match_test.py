#!/usr/bin/env python3
"""The match script against a stand-in for c-gomoku-cli that writes a known
SGF: what it asks the manager for, and what it makes of the games (the first
engine's score by colour, its interval and Elo, and each side's move times).
Also the openings it writes and the interval at the edges."""

import importlib.util
import os
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "tournament-match.py")
spec = importlib.util.spec_from_file_location("tournament_match", SCRIPT)
match = importlib.util.module_from_spec(spec)
spec.loader.exec_module(match)

# Two games of one opening in c-gomoku-cli's form: "a" wins the first as
# black and loses the second as white.
GAMES = """(;FF[4]GM[4]GN[1]EV[a x b]DT[2027.01.02 16:50:22]RO[1.1]RU[0]SZ[15]PB[a]PW[b]RE[B+1]TE[Black win by time forfeit]
;B[hh]C[opening move];W[ii]C[opening move];B[gi]C[opening move]
;W[fj]C[51ms];B[hf]C[605ms];W[ij]C[37ms])

(;FF[4]GM[4]GN[2]EV[b x a]DT[2027.01.02 16:50:23]RO[1.2]RU[0]SZ[15]PB[b]PW[a]RE[B+1]TE[Black win by five connection]
;B[hh]C[opening move];W[ii]C[opening move];B[gi]C[opening move]
;W[fj]C[1200ms];B[hf]C[5ms];W[ij]C[7ms];B[aa]C[9ms])

"""

# Writes the SGF to the file after -sgf and its own command line beside it.
STAND_IN = """#!/bin/sh
printf '%s\\n' "$@" > "$(dirname "$0")/arguments"
while [ "$1" != -sgf ]; do shift; done
cat "$(dirname "$0")/games.sgf" > "$2"
"""


class ReadingTheGames(unittest.TestCase):
    def test_the_first_engine_is_scored_by_colour_with_both_sides_move_times(self):
        lines = match.summarise(match.read_games(GAMES), "a", "b", turn_limit_ms=1000)
        self.assertEqual(lines[0], "a: won 1, lost 1, drew 0 of 2: 1/2 = 50.0 % (95 %: 9.5 to 90.5 %)")
        self.assertEqual(lines[2], "a as black: 1/1, as white: 0/1")
        # a: 605 as black in game 1, then 1200 and 7 as white in game 2.
        self.assertEqual(lines[4], "games lost by a fault (time, a crash, an illegal move): a 0, b 1")
        self.assertIn("a move times: 3 moves, median 605 ms", lines[5])
        self.assertEqual(lines[6], "a moves over the 1000 ms a move: 1")
        self.assertIn("b move times: 4 moves, median 37 ms", lines[7])

    def test_a_clean_sweep_has_a_lower_bound_and_no_upper_one(self):
        low, high = match.wilson_interval(40, 40)
        self.assertAlmostEqual(low, 0.9124, places=3)
        self.assertEqual(high, 1.0)
        self.assertIsNone(match.elo(1.0))
        self.assertAlmostEqual(match.elo(0.75), 190.85, places=1)
        self.assertEqual(match.elo_text(None, 0.5), "+inf")

    def test_openings_are_different_three_stone_ones_near_the_centre_and_the_same_for_a_seed(self):
        openings = match.make_openings(200, 7)
        self.assertEqual(openings, match.make_openings(200, 7))
        self.assertNotEqual(openings, match.make_openings(200, 8))
        self.assertEqual(len({tuple(o) for o in openings}), 200)
        for stones in openings:
            self.assertEqual(len(set(stones)), 3)
            self.assertTrue(all(max(abs(x), abs(y)) <= match.CENTRE_RADIUS for x, y in stones))


class RunningTheManager(unittest.TestCase):
    def test_it_asks_for_each_opening_twice_at_the_control_and_prints_the_score(self):
        with tempfile.TemporaryDirectory() as work:
            cli = os.path.join(work, "c-gomoku-cli")
            with open(cli, "w") as out:
                out.write(STAND_IN)
            os.chmod(cli, os.stat(cli).st_mode | stat.S_IXUSR)
            with open(os.path.join(work, "games.sgf"), "w") as out:
                out.write(GAMES)
            run = subprocess.run([sys.executable, SCRIPT, "--cli", cli, "--engine", f"a={sys.executable} -V",
                                  "--engine", f"b={sys.executable}", "--games", "2", "--tc", "5/0.2",
                                  "--concurrency", "3", "--out", os.path.join(work, "out")],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(work, "arguments")) as arguments:
                asked = arguments.read().split("\n")
            for part in ("-repeat", "tc=5/0.2", "thread=1", "name=a", f"cmd={sys.executable} -V", "-boardsize",
                         "-concurrency", "3", "order=sequential"):
                self.assertIn(part, asked)
            self.assertEqual(asked[asked.index("-games") + 1], "2")
            with open(os.path.join(work, "out", "openings.txt")) as openings:
                self.assertEqual(len(openings.read().splitlines()), 1)
            self.assertIn("a: won 1, lost 1, drew 0 of 2", run.stdout)

    def test_an_odd_number_of_games_is_refused(self):
        run = subprocess.run([sys.executable, SCRIPT, "--cli", sys.executable, "--engine", f"a={sys.executable}",
                              "--engine", f"b={sys.executable}", "--games", "3"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("--games must be even", run.stderr)


if __name__ == "__main__":
    unittest.main()
