#!/usr/bin/env python3
"""The brain's protocol through the real program, as a table of cases.

  protocol_test.py PBRAIN

Each case is a list of steps: the bytes sent, then the answer lines the
brain must give before anything more is sent (an answer that does not come
within the wait fails the case, so every answer must be flushed at once).
Stdin is then closed: the brain must end with status 0 and print nothing
more. An expected line is a text to match exactly, a set of texts (any of
them) or a compiled pattern. The cases of the protocol itself run at
level 0, the classic move choice, whose moves are fixed by the seed; those
of the search and the rules at the brain's default level, bounded by
INFO max_node so that they take the same moves on any machine.
"""

import os
import re
import select
import subprocess
import sys
import time

ANSWER_WAIT_S = 5.0
POINT = re.compile(r"^\d+,\d+$")
ERROR = re.compile(r"^ERROR \S.*$")
ABOUT = re.compile(r'^name="pbrain-gomoku", version="[0-9.]+", author="[^"]+", country="[^"]+"$')


def board_lines(stones):
    return "BOARD\r\n" + "".join(f"{x},{y},{f}\r\n" for x, y, f in stones) + "DONE\r\n"


def row(y, xs, field):
    return [(x, y, field) for x in xs]


# A full 15 x 15 board without five anywhere: every segment holds both sides.
def drawn_board(size, leave_out=None):
    stones = []
    for x in range(size):
        for y in range(size):
            if (x, y) != leave_out:
                stones.append((x, y, 1 if (x + 2 * y) % 4 < 2 else 2))
    return stones


CASES = {
    "START on 19 says OK and BEGIN takes the centre": [
        ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"])],
    "START on 15 and on 20 say OK and BEGIN takes their centre cells": [
        ("START 15\r\n", ["OK"]), ("BEGIN\r\n", ["7,7"]),
        ("START 20\r\n", ["OK"]), ("BEGIN\r\n", ["9,10"])],
    "START again, on the same size or another, begins on an empty board": [
        ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]), ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]),
        ("START 15\r\n", ["OK"]), ("TURN 14,14\r\n", [POINT]), ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"])],
    "commands are read in any case": [
        ("start 19\r\n", ["OK"]), ("bEgIn\r\n", ["9,9"]), ("Turn 0,0\r\n", [POINT]), ("about\r\n", [ABOUT])],
    "a line may end in CR LF, LF or CR alone": [
        ("START 19\r", ["OK"]), ("BEGIN\n", ["9,9"]), ("TURN 0,0\r\n", [POINT]), ("TURN 0,1\r", [POINT])],
    "empty lines get no answer": [
        ("\r\n\r\n\n\r  \r\n", []), ("ABOUT\r\n", [ABOUT])],
    "a size it does not play is an ERROR naming the sizes, and play goes on": [
        ("START 7\r\n", [re.compile(r"^ERROR .*15, 19 and 20$")]),
        ("START 19x\r\n", [re.compile(r"^ERROR .*15, 19 and 20$")]),
        ("START\r\n", [re.compile(r"^ERROR .*15, 19 and 20$")]),
        ("START 19\r\n", ["OK"])],
    "TURN records the stone and answers on an empty cell": [
        ("START 19\r\n", ["OK"]), ("TURN 9,9\r\n", [{"8,8", "8,9", "8,10", "9,8", "9,10", "10,8", "10,9", "10,10"}])],
    "an occupied or off-board TURN is an ERROR and the game goes on": [
        ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]),
        ("TURN 9,9\r\n", [ERROR]), ("TURN 19,0\r\n", [ERROR]), ("TURN -1,3\r\n", [ERROR]),
        ("TURN 3\r\n", [ERROR]), ("TURN a,b\r\n", [ERROR]), ("TURN 99999999999999999999,1\r\n", [ERROR]),
        ("TURN 3,3\r\n", [POINT])],
    "moves before START are an ERROR": [
        ("TURN 1,1\r\n", [ERROR]), ("BEGIN\r\n", [ERROR]), ("TAKEBACK 1,1\r\n", [ERROR]), ("RESTART\r\n", [ERROR]),
        ("BOARD\r\n1,1,1\r\n", []), ("DONE\r\n", [ERROR]), ("START 19\r\n", ["OK"])],
    "the opponent's open four is blocked at one of its ends": [
        ("START 19\r\n", ["OK"]),
        (board_lines(row(5, [5, 6, 7, 8], 2) + [(0, 18, 1), (18, 0, 1), (18, 18, 1)]), [{"4,5", "9,5"}])],
    "its own four is completed rather than the opponent's blocked": [
        ("START 20\r\n", ["OK"]),
        (board_lines(row(3, [3, 4, 5, 6], 1) + row(10, [3, 4, 5, 6], 2)), [{"2,3", "7,3"}])],
    "BOARD takes the stones in any order and answers after DONE": [
        ("START 20\r\n", ["OK"]),
        ("BOARD\r\n10,10,1\r\n10,11,2\r\n11,11,1\r\n9,10,2\r\n", []),
        ("DONE\r\n", [POINT])],
    "a bad BOARD line is an ERROR and the rest of the position stands": [
        ("START 19\r\n", ["OK"]),
        ("BOARD\r\n9,9,1\r\n", []), ("9,9,2\r\n", [ERROR]), ("30,1,2\r\n", [ERROR]), ("1,1,3\r\n", [ERROR]),
        ("1,1\r\n", [ERROR]), ("TURN 1,1\r\n", [ERROR]), ("DONE\r\n", [POINT]),
        ("TURN 9,9\r\n", [ERROR])],
    "a position that already holds five gets an ERROR, not a move": [
        ("START 19\r\n", ["OK"]), (board_lines(row(0, [0, 1, 2, 3, 4], 2)), [ERROR])],
    "on a drawn board it still plays the one empty cell, and a full board is an ERROR": [
        ("START 15\r\n", ["OK"]), (board_lines(drawn_board(15, leave_out=(14, 0))), ["14,0"]),
        (board_lines(drawn_board(15)), [ERROR])],
    "INFO gets no answer": [
        ("START 19\r\n", ["OK"]),
        ("INFO timeout_turn 5000\r\nINFO timeout_match 0\r\nINFO max_memory 83886080\r\n"
         "INFO time_left 2147483647\r\nINFO rule 1\r\nINFO whatever\r\nINFO\r\n", []),
        ("BEGIN\r\n", ["9,9"])],
    "ABOUT gives name, version, author and country on one line": [("ABOUT\r\n", [ABOUT])],
    "RESTART says OK and empties the board": [
        ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]), ("TURN 0,0\r\n", [POINT]),
        ("RESTART\r\n", ["OK"]), ("TURN 9,9\r\n", [POINT])],
    "BEGIN on a board with stones is an ERROR and leaves the game as it was": [
        ("START 19\r\n", ["OK"]), ("TURN 0,0\r\n", [POINT]), ("RESTART\r\n", ["OK"]),
        ("BEGIN\r\n", ["9,9"]), ("BEGIN\r\n", [ERROR]),
        # Only the first BEGIN's stone is there: without it the board is empty again.
        ("TURN 9,9\r\n", [ERROR]), ("TAKEBACK 9,9\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]),
        (board_lines([(3, 3, 2)]), [POINT]), ("BEGIN\r\n", [ERROR])],
    "TAKEBACK removes the stone, and one on an empty cell is an ERROR": [
        ("START 19\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]),
        ("TAKEBACK 9,9\r\n", ["OK"]), ("TAKEBACK 9,9\r\n", [ERROR]), ("TAKEBACK 40,1\r\n", [ERROR]),
        ("TAKEBACK x\r\n", [ERROR]), ("BEGIN\r\n", ["9,9"])],
    "an unknown command is UNKNOWN and the brain goes on": [
        ("START 19\r\n", ["OK"]), ("SUGGEST\r\n", [re.compile(r"^UNKNOWN ")]),
        ("RECTSTART 20,20\r\n", [re.compile(r"^UNKNOWN ")]), ("\x1b[A\x00\r\n", [re.compile(r"^UNKNOWN [ -~]*$")]),
        ("BEGIN\r\n", ["9,9"])],
    "a line of a hundred thousand characters is one UNKNOWN": [
        ("X" * 100000 + "\r\n", [re.compile(r"^UNKNOWN X{40}\.\.\. ")]), ("ABOUT\r\n", [ABOUT])],
    "END ends it at once and nothing after it is answered": [
        ("START 19\r\n", ["OK"]), ("END\r\nABOUT\r\nBEGIN\r\n", [])],
    "END ends it in the middle of a BOARD too": [
        ("START 19\r\n", ["OK"]), ("BOARD\r\n1,1,1\r\nEND\r\nABOUT\r\n", [])],
}


# Quick, and the same on any machine: a node limit, no clock.
FAST = "INFO max_node 2000\r\n"
RULES = re.compile(r"^ERROR rule \d+ is not played here: it plays five or more in a row \(rule 0\) and exactly five \(rule 1\)$")

SEARCH_CASES = {
    "the default level completes its own four rather than block the opponent's": [
        ("START 15\r\n" + FAST, ["OK"]),
        (board_lines(row(3, [3, 4, 5, 6], 1) + row(10, [3, 4, 5, 6], 2)), [{"2,3", "7,3"}])],
    "the default level blocks an open three it cannot outrun": [
        ("START 15\r\n" + FAST, ["OK"]),
        (board_lines(row(7, [6, 7, 8], 2) + [(0, 0, 1)]), [{"5,7", "9,7", "4,7", "10,7"}])],
    "INFO max_depth 1 still blocks a four": [
        ("START 19\r\nINFO max_depth 1\r\n", ["OK"]),
        (board_lines(row(5, [5, 6, 7, 8], 2) + [(5, 6, 1), (6, 6, 1), (8, 6, 1)]), [{"4,5", "9,5"}])],
    "under rule 1 an overline wins nothing: it plays on, and exactly five is the end": [
        ("START 15\r\n" + FAST + "INFO rule 1\r\n", ["OK"]),
        (board_lines(row(2, [2, 3, 4, 5, 6, 7], 2) + [(0, 14, 1)]), [POINT]),
        (board_lines(row(2, [2, 3, 4, 5, 6], 2) + [(0, 14, 1)]), [ERROR])],
    "under rule 1 it does not count on a six of its own, and blocks the opponent's exact five": [
        ("START 15\r\n" + FAST + "INFO rule 1\r\n", ["OK"]),
        # Its own 2,2..5,2 with 7,2 beyond: 6,2 makes six; the opponent's
        # four on row 9 must be blocked at its one open end.
        (board_lines(row(2, [2, 3, 4, 5, 7], 1) + row(9, [1, 2, 3, 4], 2) + [(0, 9, 1), (1, 2, 2)]), ["5,9"])],
    "without rule 1 six in a row is the end": [
        ("START 15\r\n", ["OK"]), (board_lines(row(2, [2, 3, 4, 5, 6, 7], 2)), [ERROR])],
    "rule 2 changes nothing; renju and caro get an ERROR naming the rules it plays at each move asked": [
        ("START 15\r\n" + FAST + "INFO rule 2\r\n", ["OK"]), ("BEGIN\r\n", ["7,7"]),
        ("RESTART\r\nINFO rule 4\r\n", ["OK"]), ("BEGIN\r\n", [RULES]), ("TURN 1,1\r\n", [RULES]),
        ("INFO rule 9\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", [RULES]),
        ("INFO rule 1\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", ["7,7"])],
    "INFO lines it cannot read change nothing": [
        ("START 15\r\n" + FAST + "INFO max_memory lots\r\nINFO time_left -5\r\nINFO rule\r\nINFO max_node\r\n", ["OK"]),
        ("BEGIN\r\n", ["7,7"])],
    "a tiny max_memory still plays, with the smallest table": [
        ("START 19\r\n" + FAST + "INFO max_memory 1\r\n", ["OK"]), ("BEGIN\r\n", ["9,9"]),
        ("TURN 10,10\r\n", [POINT])],
}


def matches(expected, line):
    if isinstance(expected, str):
        return line == expected
    if isinstance(expected, set):
        return line in expected
    return expected.match(line) is not None


class Brain:
    def __init__(self, program, *arguments):
        self.process = subprocess.Popen([program, *arguments], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.pending = b""

    def send(self, text):
        self.process.stdin.write(text.encode("latin-1"))
        self.process.stdin.flush()

    def read_line(self, wait_s):
        deadline = time.monotonic() + wait_s
        while b"\r\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b"\r\n", 1)
        return line.decode("latin-1")

    def finish(self):
        """Closes stdin; returns the exit status, what came after and stderr."""
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        rest = self.pending + self.process.stdout.read()
        errors = self.process.stderr.read()
        return self.process.wait(timeout=ANSWER_WAIT_S), rest, errors


def run_case(program, steps, arguments):
    brain = Brain(program, "--seed", "1", *arguments)
    for sent, expected_lines in steps:
        try:
            brain.send(sent)
        except BrokenPipeError:
            return f"the brain had ended before {sent[:30]!r}"
        for expected in expected_lines:
            line = brain.read_line(ANSWER_WAIT_S)
            if line is None:
                return f"after {sent[:30]!r}: no answer line within {ANSWER_WAIT_S} s (expected {expected!r})"
            if not matches(expected, line):
                return f"after {sent[:30]!r}: answered {line!r}, expected {expected!r}"
    status, rest, errors = brain.finish()
    if status != 0:
        return f"ended with status {status}"
    if rest or errors:
        return f"printed more than expected: {rest[:200]!r}, on stderr {errors[:200]!r}"
    return None


def run_command_line(program):
    failures = []
    table = [
        (["--help"], 0, re.compile(r"^Usage: pbrain-gomoku \[OPTION\]\.\.\.\n(.*\n)*  --seed N .*\n(.*\n)*  --version "), ""),
        (["--version"], 0, re.compile(r"^pbrain-gomoku [0-9.]+\n$"), ""),
        (["--seed"], 2, re.compile(r"^$"), "pbrain-gomoku: missing argument to '--seed' (see pbrain-gomoku --help)\n"),
        (["--seed", "-4"], 2, re.compile(r"^$"), None),
        (["--seed", "18446744073709551616"], 2, re.compile(r"^$"), None),
        (["--seed", "7\n8"], 2, re.compile(r"^$"), None),
        (["--colour"], 2, re.compile(r"^$"), "pbrain-gomoku: unknown option '--colour' (see pbrain-gomoku --help)\n"),
        (["-x"], 2, re.compile(r"^$"), "pbrain-gomoku: unknown option '-x' (see pbrain-gomoku --help)\n"),
        (["20"], 2, re.compile(r"^$"), "pbrain-gomoku: unexpected argument '20' (see pbrain-gomoku --help)\n"),
        (["--help"], 0, re.compile(r"(.*\n)*  --level N .*0 the classic one-move choice, 1 to 4 .*\(4, the default\)\n"), ""),
        (["--level", "5"], 2, re.compile(r"^$"),
         "pbrain-gomoku: --level wants a whole number from 0 to 4, not '5' (see pbrain-gomoku --help)\n"),
        (["--level", "x"], 2, re.compile(r"^$"), None),
        (["--level", ""], 2, re.compile(r"^$"), None),
    ]
    for arguments, status, stdout, stderr in table:
        result = subprocess.run([program, *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=ANSWER_WAIT_S)
        wrong = []
        if result.returncode != status:
            wrong.append(f"status {result.returncode}, not {status}")
        if not stdout.match(result.stdout):
            wrong.append(f"stdout {result.stdout!r}")
        if stderr is not None and result.stderr != stderr:
            wrong.append(f"stderr {result.stderr!r}")
        if stderr is None and (result.stderr.count("\n") != 1 or "--help" not in result.stderr):
            wrong.append(f"stderr is not one line pointing to --help: {result.stderr!r}")
        if wrong:
            failures.append(f"pbrain-gomoku {' '.join(arguments)}: " + "; ".join(wrong))
    return failures


def main():
    program = sys.argv[1]
    failures = []
    cases = [(name, steps, ["--level", "0"]) for name, steps in CASES.items()]
    cases += [(name, steps, []) for name, steps in SEARCH_CASES.items()]
    for name, steps, arguments in cases:
        problem = run_case(program, steps, arguments)
        print(("FAIL " if problem else "ok   ") + name + (f": {problem}" if problem else ""))
        if problem:
            failures.append(name)
    command_line = run_command_line(program)
    for failure in command_line:
        print("FAIL " + failure)
    print(("ok   " if not command_line else "FAIL ") + "the command line: --help, --version, bad options")
    if failures or command_line:
        print(f"{len(failures) + len(command_line)} failure(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
