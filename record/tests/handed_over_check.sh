# shellcheck shell=bash
# Sourced by the editions' end-to-end record cases, for a game handed to
# autoplay after its first stones.
#   handed_over_result PROGRAM GAMES REPLAYED
# GAMES is the text of the games written, REPLAYED the game's line from
# sgf_replay. Prints the game's result (B+, W+ or 0) when its record names
# the program after the player for B, has the comment where autoplay took
# over and, for a five of the crosses, credits the program with it; else
# prints what is wrong and fails.
handed_over_result() {
  local program=$1 games=$2 replayed=$3 game result
  game=$(sed -n "/PB\\[Player, then $program\\]PW\\[$program\\]RE\\[/,/)\$/p" <<<"$games")
  grep -qF ';C[The player handed the game to autoplay: from here on the program plays both sides.];B[' <<<"$game" ||
    { echo "the game handed to autoplay is not named and commented so: $game"; return 1; }
  result=$(sed -nE 's/^game [0-9]+: RE \[(B\+|W\+|0)\].*/\1/p' <<<"$replayed")
  [ -n "$result" ] || { echo "the game handed to autoplay has no result: $replayed"; return 1; }
  if [ "$result" = B+ ] && ! grep -qF "C[Five in a row, the last stone placed by $program for B.])" <<<"$game"; then
    echo "the crosses' five in autoplay is not credited to the program: $game"
    return 1
  fi
  echo "$result"
}
