#!/usr/bin/env python3
"""Plays pbrain-gomoku against an opponent and prints the score and the
brain's answer times.

  scripts/brain-match.py [--games N] [--size S] [--seed N] [--opponent random|bsdgames|brain]
                         [--bsd-gomoku PATH] [--brain PATH] [--level N] [--opponent-level N]
                         [--nodes N]

The brain speaks its pipe protocol with this script as the manager, which
keeps the board and decides each game: five or more in a row win, a full
board is a draw. The sides alternate: the brain begins the even games.

Opponents: `random` plays a random empty cell (seeded); `bsdgames` is the
gomoku of Debian's bsdgames package, played through its own screen in tmux
(its background mode, -b, reads moves but prints none of its own in Debian
12's build), so its board is 19 x 19. It refuses some moves of black (the
side that begins) that the brain's rules allow, with "Illegal move"; such a
move loses the game there ("forfeit"). A game in which it gives no move
for a minute is left out and another played in its place.
scripts/brain-match-bsdgames.sh
fetches that program and runs this script against it. `brain` is another
pbrain-gomoku (the same program unless --opponent-brain says otherwise) at
its own --opponent-level, with a seed of its own.

--level is the brain's level (its default unless given); --nodes N tells
every pbrain-gomoku of the match INFO max_node N, so that with the seeds
each move is the same on any machine, however fast.

An answer's time runs from the write of the command to the end of the
answer line, pipe and process switches included.
"""

import argparse
import os
import random
import re
import select
import shutil
import subprocess
import sys
import time

ANSWER_WAIT_S = 10.0
OPPONENT_WAIT_S = 60.0
BSD_COLUMNS = "ABCDEFGHJKLMNOPQRST"


class Brain:
    def __init__(self, program, seed, level=None, nodes=None):
        arguments = [program, "--seed", str(seed)] + ([] if level is None else ["--level", str(level)])
        self.process = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.pending = b""
        self.times_ms = []
        self.nodes = nodes

    def start(self, size):
        """START, and the node limit after it, as a manager sends its INFO."""
        if self.ask(f"START {size}", timed=False) != "OK":
            raise RuntimeError(f"the brain refused START {size}")
        if self.nodes is not None:
            self.process.stdin.write(f"INFO max_node {self.nodes}\r\n".encode())
            self.process.stdin.flush()

    def ask(self, command, timed=True):
        started = time.perf_counter()
        self.process.stdin.write((command + "\r\n").encode())
        self.process.stdin.flush()
        deadline = time.monotonic() + ANSWER_WAIT_S
        # The search's MESSAGE report before a move is for a watcher's log.
        line = b"MESSAGE "
        while line.startswith(b"MESSAGE "):
            while b"\r\n" not in self.pending:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                    raise RuntimeError(f"no answer to {command!r} within {ANSWER_WAIT_S} s")
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    raise RuntimeError(f"the brain ended after {command!r}")
                self.pending += chunk
            line, self.pending = self.pending.split(b"\r\n", 1)
        if timed:
            self.times_ms.append((time.perf_counter() - started) * 1000.0)
        return line.decode()

    def move(self, command):
        answer = self.ask(command)
        match = re.fullmatch(r"(\d+),(\d+)", answer)
        if not match:
            raise RuntimeError(f"the brain answered {answer!r} to {command!r}")
        return int(match.group(1)), int(match.group(2))

    def close(self):
        self.process.stdin.write(b"END\r\n")
        self.process.stdin.close()
        if self.process.wait(timeout=ANSWER_WAIT_S) != 0:
            raise RuntimeError(f"the brain ended with status {self.process.returncode}")


class Board:
    def __init__(self, size):
        self.size = size
        self.cells = {}

    def place(self, point, player):
        x, y = point
        if not (0 <= x < self.size and 0 <= y < self.size) or point in self.cells:
            return False
        self.cells[point] = player
        return True

    def five_through(self, point):
        player = self.cells[point]
        for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
            run = 1
            for sign in (1, -1):
                x, y = point[0] + sign * dx, point[1] + sign * dy
                while self.cells.get((x, y)) == player:
                    run += 1
                    x, y = x + sign * dx, y + sign * dy
            if run >= 5:
                return True
        return False

    def full(self):
        return len(self.cells) == self.size * self.size

    def empty_cells(self):
        return [(x, y) for x in range(self.size) for y in range(self.size) if (x, y) not in self.cells]


class RandomMover:
    name = "a random mover"

    def __init__(self, seed, size):
        self.random = random.Random(seed)
        self.size = size

    def start(self, moves_first, board):
        self.board = board

    def move(self, last):
        return self.random.choice(self.board.empty_cells())

    def finish(self):
        pass


class BrainOpponent:
    """Another pbrain-gomoku, at a level of its own."""

    def __init__(self, program, seed, level, nodes):
        self.brain = Brain(program, seed, level, nodes)
        self.name = f"pbrain-gomoku at level {level}"

    def start(self, moves_first, board):
        self.brain.start(board.size)
        self.first = moves_first

    def move(self, last):
        if last is None:
            return self.brain.move("BEGIN")
        return self.brain.move(f"TURN {last[0]},{last[1]}")

    def finish(self):
        pass

    def close(self):
        self.brain.close()


class Refused(Exception):
    """The opponent refuses the brain's move by a rule of its own."""


class Silent(Exception):
    """The opponent gives no move in its time; the game does not count."""


class Tie(Exception):
    """The opponent declares the game drawn before the board is full."""


class BsdGomoku:
    """bsdgames' gomoku on its own screen: the script types the brain's moves
    and reads the program's from the board it draws."""

    name = "bsdgames gomoku"

    def __init__(self, program, size, game):
        if size != 19:
            raise SystemExit("brain-match: bsdgames gomoku plays on 19 x 19 only")
        self.program = os.path.abspath(program)
        self.socket = f"brain-match-{os.getpid()}-{game}"

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, *arguments], check=True, capture_output=True,
                              text=True).stdout

    # Literally, the line end with it: a cell such as F10 is also the name
    # of a key to tmux.
    def type(self, text):
        self.tmux("send-keys", "-t", "bsd", "-l", text + "\r")

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "bsd")

    def wait_for(self, test, what):
        deadline = time.monotonic() + OPPONENT_WAIT_S
        while time.monotonic() < deadline:
            screen = self.screen()
            result = test(screen)
            if result:
                return result
            time.sleep(0.01)
        print(f"bsdgames gomoku: {what} never came; its screen:\n{self.screen()}", file=sys.stderr)
        raise Silent(f"bsdgames gomoku gave no move in {OPPONENT_WAIT_S:.0f} s")

    def stones_on(self, screen):
        stones = {}
        for line in screen.splitlines():
            match = re.match(r"^ ?(\d+) ((?:\S ){18}\S) ", line)
            if not match:
                continue
            row = int(match.group(1))
            for column, mark in enumerate(match.group(2).split(" ")):
                if mark != ".":
                    stones[(column, 19 - row)] = mark
        return stones

    def start(self, moves_first, board):
        self.board = board
        self.tmux("new-session", "-d", "-s", "bsd", "-x", "100", "-y", "30", self.program)
        self.wait_for(lambda s: "black or white?" in s, "the question black or white")
        # It asks for the colour the player at the keys takes; black begins.
        self.type("white" if moves_first else "black")

    def move(self, last):
        if last is not None:
            x, y = last
            self.type(f"{BSD_COLUMNS[x]}{19 - y}")

        def new_stone(screen):
            if "Illegal" in screen:
                raise Refused(last)
            if "its a tie" in screen:
                raise Tie()
            fresh = [p for p in self.stones_on(screen) if p not in self.board.cells and p != last]
            return fresh[0] if len(fresh) == 1 else None

        return self.wait_for(new_stone, "its move")

    def finish(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def heaviest_answers(brain, size):
    """The answers that do the most work: a BOARD that sets up a board full
    but for one cell, and a TAKEBACK of its first stone, which places all
    the others again."""
    stones = [(x, y) for x in range(size) for y in range(size)][:-1]
    # No five anywhere: every segment holds both players' stones.
    lines = [f"{x},{y},{1 if (x + 2 * y) % 4 < 2 else 2}" for x, y in stones]
    brain.start(size)
    started = time.perf_counter()
    for line in ["BOARD", *lines]:
        brain.process.stdin.write((line + "\r\n").encode())
    brain.move("DONE")
    board_ms = (time.perf_counter() - started) * 1000.0
    first = stones[0]
    started = time.perf_counter()
    if brain.ask(f"TAKEBACK {first[0]},{first[1]}") != "OK":
        raise RuntimeError("the brain refused the TAKEBACK")
    takeback_ms = (time.perf_counter() - started) * 1000.0
    return [(f"BOARD of {len(stones)} stones to its answer", board_ms),
            (f"TAKEBACK on a board of {len(stones) + 1} stones", takeback_ms)]


def play_game(brain, opponent, size, brain_first):
    board = Board(size)
    brain.start(size)
    opponent.start(not brain_first, board)
    last_brain = None
    try:
        if brain_first:
            point = brain.move("BEGIN")
            board.place(point, "brain")
            last_brain = point
        while True:
            try:
                point = opponent.move(last_brain)
            except Refused:
                return "forfeit", len(board.cells)
            except Tie:
                return "draw", len(board.cells)
            if not board.place(point, "opponent"):
                raise RuntimeError(f"the opponent played {point}, which is taken or off the board")
            if board.five_through(point):
                return "loss", len(board.cells)
            if board.full():
                return "draw", len(board.cells)
            point = brain.move(f"TURN {point[0]},{point[1]}")
            if not board.place(point, "brain"):
                raise RuntimeError(f"the brain played {point}, which is taken or off the board")
            last_brain = point
            if board.five_through(point):
                # The opponent is told the winning stone too, for its own screen.
                if isinstance(opponent, BsdGomoku):
                    opponent.type(f"{BSD_COLUMNS[point[0]]}{19 - point[1]}")
                return "win", len(board.cells)
            if board.full():
                return "draw", len(board.cells)
    finally:
        opponent.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--size", type=int, default=19)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--opponent", choices=["random", "bsdgames", "brain"], default="random")
    parser.add_argument("--bsd-gomoku", default="/usr/games/gomoku")
    parser.add_argument("--brain", default=os.path.join(os.path.dirname(__file__), "..", "build", "default",
                                                         "pbrain-gomoku"))
    parser.add_argument("--level", type=int, default=None)
    parser.add_argument("--opponent-level", type=int, default=0)
    parser.add_argument("--opponent-brain", default=None)
    parser.add_argument("--nodes", type=int, default=None)
    options = parser.parse_args()
    if options.opponent == "bsdgames" and shutil.which("tmux") is None:
        raise SystemExit("brain-match: the bsdgames opponent needs tmux")

    results = {"win": 0, "loss": 0, "forfeit": 0, "draw": 0}
    brain = Brain(options.brain, options.seed, options.level, options.nodes)
    opponent_brain = None
    if options.opponent == "brain":
        opponent_brain = BrainOpponent(options.opponent_brain or options.brain, options.seed + 1,
                                       options.opponent_level, options.nodes)
    # A game the opponent stops answering in is left out and one more is
    # played in its place, up to as many again.
    abandoned = 0
    game = 0
    while game - abandoned < options.games and abandoned < options.games:
        if options.opponent == "random":
            opponent = RandomMover(options.seed * 1000 + game, options.size)
        elif options.opponent == "brain":
            opponent = opponent_brain
        else:
            opponent = BsdGomoku(options.bsd_gomoku, options.size, game)
        # Each colour takes half of the games that count.
        brain_first = (game - abandoned) % 2 == 0
        try:
            result, stones = play_game(brain, opponent, options.size, brain_first)
        except Silent as silent:
            abandoned += 1
            print(f"game {game + 1:2}: left out: {silent}")
            game += 1
            continue
        results[result] += 1
        print(f"game {game + 1:2}: brain {'begins' if brain_first else 'answers'}, {result} after {stones} stones")
        game += 1
    heaviest = heaviest_answers(brain, options.size)
    brain.close()
    if opponent_brain is not None:
        opponent_brain.close()

    times = sorted(brain.times_ms)
    print(f"against {opponent.name} on {options.size} x {options.size}, {game - abandoned} games: "
          f"the brain won {results['win']}, lost {results['loss'] + results['forfeit']}, drew {results['draw']}")
    if abandoned:
        print(f"  {abandoned} more game(s) left out: the opponent stopped answering")
    if results["forfeit"]:
        print(f"  {results['forfeit']} of the losses by a move the opponent's rules forbid, which ends the game there")
    print(f"answers: {len(times)}, median {times[len(times) // 2]:.3f} ms, slowest {times[-1]:.3f} ms")
    for what, time_ms in heaviest:
        print(f"{what}: {time_ms:.3f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
