#!/usr/bin/env python3
"""The brain's protocol through the real program, as a table of cases.

  protocol_test.py PBRAIN

Each case is a list of steps: the bytes sent, then the answer lines the
brain must give before anything more is sent (an answer that does not come
within the wait fails the case, so every answer must be flushed at once),
and optionally a longer wait. Stdin is then closed: the brain must end with
status 0 and print nothing more. An expected line is a text to match
exactly, a set of texts (any of them), a compiled pattern or a test of the
line. The brain's MESSAGE lines are set aside unless a pattern asks for
one, and a searched move must come after exactly one of them (a move of
level 0, which searches nothing, after none). The cases of the protocol
itself run at level 0, the classic move choice, whose moves are fixed by
the seed; those of the search and the rules at the brain's default level,
bounded by INFO max_node so that they take the same moves on any machine.
The checks after the tables time the brain's END and measure its memory.
"""

import os
import re
import select
import subprocess
import sys
import time

ANSWER_WAIT_S = 5.0
POINT = re.compile(r"^\d+,\d+$")
# What answers a move: a stone, Swap2's three stones or two, or its SWAP.
MOVE = re.compile(r"^\d+,\d+( \d+,\d+)*$|^SWAP$")
REPORT = re.compile(r"^MESSAGE depth \d+ value (-?\d+|win|loss) positions (\d+) speed \d+/s time \d+ ms"
                    r" line \d+,\d+( \d+,\d+)*$")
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
    "a BOARD with bad lines gets one ERROR at its DONE, no move, and its good stones stand": [
        ("START 19\r\n", ["OK"]),
        ("BOARD\r\n9,9,1\r\n", []), ("9,9,2\r\n30,1,2\r\n1,1,3\r\n1,1\r\n-,2,1\r\n", []),
        ("DONE\r\n", [re.compile(r"^ERROR 9,9,2 is already taken \(and 4 more faulty lines\)$")]),
        ("TURN 9,9\r\n", [ERROR]), ("TURN 1,1\r\n", [POINT])],
    "a command ends a BOARD that lacks its DONE with one ERROR, and is then obeyed": [
        ("START 19\r\n", ["OK"]),
        ("BOARD\r\n3,3,1\r\n", []), ("TURN 4,4\r\n", [re.compile(r"^ERROR BOARD ended without DONE"), POINT]),
        ("TAKEBACK 3,3\r\n", ["OK"]),
        ("BOARD\r\n5,5,2\r\nINFO timeout_turn 1000\r\n", [re.compile(r"^ERROR BOARD ended without DONE")]),
        ("DONE\r\n", [re.compile(r"^ERROR DONE ends a BOARD")]),
        ("BOARD\r\nSTART 15\r\n", [ERROR, "OK"]), ("BOARD\r\nABOUT\r\n", [ERROR, ABOUT]),
        ("BOARD\r\nFOO\r\n", [ERROR, re.compile(r"^UNKNOWN ")]), ("BEGIN\r\n", ["7,7"])],
    "SWAP2BOARD gets one answer: three stones, then a fourth": [
        ("START 15\r\n", ["OK"]), ("SWAP2BOARD\r\nDONE\r\n", [re.compile(r"^7,7 \d+,\d+ \d+,\d+$")]),
        ("SWAP2BOARD\r\n7,7\r\n8,7\r\n7,9\r\nDONE\r\n", [POINT]),
        ("SWAP2BOARD\r\n7,7\r\n8,7\r\n7,9\r\n1,1\r\n2,2\r\nDONE\r\n", [POINT])],
    "a SWAP2BOARD it cannot take gets one ERROR": [
        ("SWAP2BOARD\r\nDONE\r\n", [re.compile(r"^ERROR no board yet")]), ("START 15\r\n", ["OK"]),
        ("SWAP2BOARD\r\n7,7\r\n8,7\r\nDONE\r\n", [re.compile(r"^ERROR SWAP2BOARD has 0, 3 or 5 stones, not 2$")]),
        ("SWAP2BOARD\r\n" + "".join(f"{x},0\r\n" for x in range(9)) + "DONE\r\n",
         [re.compile(r"^ERROR SWAP2BOARD has 0, 3 or 5 stones, not 9$")]),
        ("SWAP2BOARD\r\n7,7\r\n7,7\r\n1,1\r\nDONE\r\n", [re.compile(r"^ERROR 7,7 is already taken$")]),
        ("SWAP2BOARD\r\n7,7\r\n8;7\r\n1,1\r\nDONE\r\n", [re.compile(r"^ERROR SWAP2BOARD wants lines x,y")]),
        ("SWAP2BOARD\r\n7,7\r\nTURN 1,1\r\n", [re.compile(r"^ERROR SWAP2BOARD ended without DONE"), POINT])],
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
    "END ends it in the middle of a SWAP2BOARD too": [
        ("START 19\r\n", ["OK"]), ("SWAP2BOARD\r\n1,1\r\nEND\r\nABOUT\r\n", [])],
}


# A middle game for the search: long to search, far from decided.
MIDDLE_GAME = board_lines([(7, 7, 1), (8, 8, 2), (6, 8, 1), (8, 6, 2), (9, 7, 1), (6, 6, 2)])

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
    "a continuous game, renju and caro get an ERROR naming the rules it plays at each move asked": [
        ("START 15\r\n" + FAST + "INFO rule 2\r\n", ["OK"]), ("BEGIN\r\n", [RULES]),
        # The cells of a continuous game's five (3) are never played.
        (board_lines([(7, 7, 3), (8, 8, 1)]), [ERROR]), ("SWAP2BOARD\r\nDONE\r\n", [RULES]),
        ("INFO rule 3\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", [RULES]),
        ("INFO rule 4\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", [RULES]), ("TURN 1,1\r\n", [RULES]),
        ("INFO rule 9\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", [RULES]),
        ("INFO rule 1\r\nRESTART\r\n", ["OK"]), ("BEGIN\r\n", ["7,7"])],
    "INFO rule 1 before START holds in the game START begins": [
        ("INFO rule 1\r\nSTART 15\r\n" + FAST, ["OK"]),
        (board_lines(row(2, [2, 3, 4, 5, 6, 7], 2) + [(0, 14, 1)]), [POINT])],
    "INFO lines it cannot read change nothing": [
        ("START 15\r\n" + FAST + "INFO max_memory lots\r\nINFO time_left -5s\r\nINFO rule\r\nINFO max_node\r\n"
         "INFO max_memory -1\r\nINFO max_node -5\r\n", ["OK"]),
        ("BEGIN\r\n", ["7,7"])],
    "a max_memory below what it needs gets an ERROR at each move asked, and one above it plays": [
        ("START 19\r\n" + FAST + "INFO max_memory 1048576\r\n", ["OK"]),
        ("BEGIN\r\n", [re.compile(r"^ERROR max_memory 1048576 is less than the \d+ bytes this brain needs$")]),
        ("INFO max_memory 1\r\nTURN 10,10\r\n", [re.compile(r"^ERROR max_memory 1 is less than")]),
        ("INFO max_memory 83886080\r\nTURN 11,11\r\n", [POINT])],
    "its search's report names the move it plays, and max_node bounds its positions": [
        ("START 15\r\n" + FAST, ["OK"]),
        (MIDDLE_GAME,
         [lambda line: (m := REPORT.match(line)) is not None and int(m.group(2)) <= 2000, POINT])],
    "a negative time_left is the time left, not a word to ignore": [
        ("START 15\r\nINFO timeout_turn 60000\r\nINFO time_left 1200000\r\nINFO time_left -1000\r\n", ["OK"]),
        (MIDDLE_GAME, [POINT])],
    "max_depth within a turn limit answers within the turn": [
        ("START 15\r\nINFO max_depth 100\r\nINFO timeout_turn 1000\r\n", ["OK"]),
        (MIDDLE_GAME, [POINT])],
    "max_depth with no time at all answers within its ceiling": [
        ("START 15\r\nINFO max_depth 100\r\n", ["OK"]),
        (MIDDLE_GAME, [POINT], 15.0)],
    "Swap2 by the search's judgement: SWAP where black leads, a white stone where white does": [
        ("START 15\r\n" + FAST, ["OK"]),
        ("SWAP2BOARD\r\n7,7\r\n0,0\r\n8,8\r\n14,0\r\n9,9\r\nDONE\r\n", ["SWAP"]),
        # Now the brain's black: white's move comes.
        ("TURN 10,10\r\n", [POINT]),
        ("SWAP2BOARD\r\n0,0\r\n7,7\r\n14,14\r\n8,8\r\n0,14\r\nDONE\r\n", [POINT])],
}


def matches(expected, line):
    if isinstance(expected, str):
        return line == expected
    if isinstance(expected, set):
        return line in expected
    if callable(expected):
        return expected(line)
    return expected.match(line) is not None


def asks_for_message(expected):
    return callable(expected) or isinstance(expected, re.Pattern) and expected.pattern.startswith("^MESSAGE")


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


def run_case(program, steps, arguments, searching):
    brain = Brain(program, "--seed", "1", *arguments)
    messages = 0
    for sent, expected_lines, *wait in steps:
        wait_s = wait[0] if wait else ANSWER_WAIT_S
        try:
            brain.send(sent)
        except BrokenPipeError:
            return f"the brain had ended before {sent[:30]!r}"
        for expected in expected_lines:
            line = brain.read_line(wait_s)
            while line is not None and line.startswith("MESSAGE ") and not asks_for_message(expected):
                messages += 1
                line = brain.read_line(wait_s)
            if line is None:
                return f"after {sent[:30]!r}: no answer line within {wait_s} s (expected {expected!r})"
            if not matches(expected, line):
                return f"after {sent[:30]!r}: answered {line!r}, expected {expected!r}"
            if line.startswith("MESSAGE "):
                messages += 1
                continue
            wanted = 1 if searching and MOVE.match(line) else 0
            if messages != wanted:
                return f"after {sent[:30]!r}: {messages} MESSAGE lines before {line!r}, not {wanted}"
            messages = 0
    status, rest, errors = brain.finish()
    if status != 0:
        return f"ended with status {status}"
    if rest or errors:
        return f"printed more than expected: {rest[:200]!r}, on stderr {errors[:200]!r}"
    return None


# Each leaves the brain searching for far longer than the END check waits:
# 27 s by the turn's limit, or by max_depth alone its ceiling of 10 s.
LONG_SEARCHES = {
    "a long turn limit": "INFO timeout_turn 30000\r\nINFO time_left 1000000\r\n",
    "max_depth alone": "INFO max_depth 100\r\n",
}
END_WAIT_S = 5.0


def run_end_checks(program):
    """END sent while it thinks ends the program well before the search's time."""
    failures = []
    for name, limits in LONG_SEARCHES.items():
        brain = Brain(program, "--seed", "1")
        brain.send("START 15\r\n" + limits)
        brain.send(MIDDLE_GAME)
        brain.send("END\r\n")
        try:
            status = brain.process.wait(timeout=END_WAIT_S)
        except subprocess.TimeoutExpired:
            brain.process.kill()
            brain.process.wait()
            failures.append(f"END while searching under {name}: still running after {END_WAIT_S} s")
            continue
        out = brain.pending + brain.process.stdout.read()
        lines = out.decode("latin-1").split("\r\n")
        if status != 0 or lines[0] != "OK" or not any(POINT.match(line) for line in lines[1:]):
            failures.append(f"END while searching under {name}: status {status}, printed {out[:200]!r}")
    return failures


def peak_resident_kb(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc")


def run_memory_check(program):
    """A game under max_memory stays within it by its peak resident size.

    The limit is what the brain holds after START (sanitizers hold more)
    and 32 MB: a brain that ignored it would take the tournament's table of
    128 MB, and a few half-second moves write far past the limit.
    """
    brain = Brain(program, "--seed", "1")
    brain.send("START 19\r\n")
    if brain.read_line(ANSWER_WAIT_S) != "OK":
        return ["max_memory: no OK to START"]
    limit_kb = peak_resident_kb(brain.process) + 32 * 1024
    brain.send(f"INFO max_memory {limit_kb * 1024}\r\nINFO timeout_turn 500\r\n")
    for move in ["9,9", "10,10", "8,10", "11,8", "7,11", "12,12"]:
        brain.send(f"TURN {move}\r\n")
        line = brain.read_line(ANSWER_WAIT_S)
        while line is not None and line.startswith("MESSAGE "):
            line = brain.read_line(ANSWER_WAIT_S)
        if line is None or not (POINT.match(line) or ERROR.match(line)):
            brain.finish()
            return [f"max_memory: TURN {move} answered {line!r}"]
    peak_kb = peak_resident_kb(brain.process)
    brain.finish()
    if peak_kb > limit_kb:
        return [f"max_memory {limit_kb} kB: the brain's peak resident size was {peak_kb} kB"]
    return []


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
    cases = [(name, steps, ["--level", "0"], False) for name, steps in CASES.items()]
    cases += [(name, steps, [], True) for name, steps in SEARCH_CASES.items()]
    for name, steps, arguments, searching in cases:
        problem = run_case(program, steps, arguments, searching)
        print(("FAIL " if problem else "ok   ") + name + (f": {problem}" if problem else ""))
        if problem:
            failures.append(name)
    checks = {
        "END while it searches ends it at once, its move answered": run_end_checks,
        "a game under max_memory stays within it": run_memory_check,
        "the command line: --help, --version, bad options": run_command_line,
    }
    for name, check in checks.items():
        problems = check(program)
        for problem in problems:
            print("FAIL " + problem)
        print(("ok   " if not problems else "FAIL ") + name)
        failures += problems
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
