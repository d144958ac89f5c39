#!/usr/bin/env bash
# Builds optimised and prints the project's measured figures as one table:
# the engine benchmark with its ratio to the from-scratch baseline, the time
# from start to the first full screen of both programs, the CPU each uses
# while it waits 10 s for input, their resident memory while playing, and the
# cost of one present of the graphics window, at a whole and at a fractional
# scale. Takes about three minutes.
#   scripts/measure.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
build=build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY

# Engine: medians of five repetitions.
"$build/bench/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>/dev/null >"$work/bench.txt"
# A console line reads: name, time, unit, CPU time, unit, iterations, counters.
median_ns() {
  awk -v name="$1_median" '$1 == name {
    scale = $3 == "us" ? 1000 : $3 == "ms" ? 1000000 : 1
    printf "%.0f", $2 * scale }' "$work/bench.txt"
}
choose_graphics=$(median_ns BM_ChooseMove/graphics_middle)
choose_text=$(median_ns BM_ChooseMove/text_middle)
game_graphics=$(median_ns BM_AutoplayGame/graphics)
game_text=$(median_ns BM_AutoplayGame/text)
base_graphics=$(median_ns BM_AutoplayGameRecomputed/graphics)
base_text=$(median_ns BM_AutoplayGameRecomputed/text)
ratio() { awk -v b="$1" -v g="$2" 'BEGIN { printf "%.1f", b / g }'; }

# gomoku-text in a private tmux server.
scripts/measure-text.sh "$build/gomoku-text" 10 >"$work/text.out"
text_start_us=$(sed -n 's/^median: \([0-9]*\) us.*/\1/p' "$work/text.out")
text_rss_kb=$(awk '/^VmRSS/ { print $2 }' "$work/text.out")
text_wait_us=$(sed -n 's/^processor time during 10 s of waiting for a key: \([0-9]*\) us.*/\1/p' "$work/text.out")

# gomoku in a private Xvfb display.
graphic/tests/e2e/gomoku_window.sh measure "$build/gomoku" "$build/graphic/tests/picture_tool" \
  "$build/graphic/tests/headless_start_picture" "$work/shots" >"$work/graphic.out"
graphic_rss_kb=$(awk '/^VmRSS/ { print $2 }' "$work/graphic.out")
# Waiting at the main loop, gomoku and the X server together, and the start.
scripts/measure-idle.sh "$build" 10 >"$work/idle.out"
graphic_cpu=$(sed -n 's/^main loop.* together \([0-9.]*\) %.*/\1/p' "$work/idle.out")
graphic_start_ms=$(sed -n 's/^start to first full picture: median \([0-9]*\) ms.*/\1/p' "$work/idle.out")

xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
  "$build/platform/tests/platform_picture_sdl" present-cost 500 >"$work/present.out"
present_blink=$(sed -n 's/^present of an 8 x 12 blink: \([0-9.]*\) us/\1/p' "$work/present.out")
present_whole=$(sed -n 's/^present of the whole frame: \([0-9.]*\) us/\1/p' "$work/present.out")
# The same in a window maximised to 1272 x 1000, where scale 2 does not fit
# and the picture is painted by area at 1.99.
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1272x1000x24 -nolisten tcp" sh -c \
  'matchbox-window-manager -use_titlebar no & sleep 0.5; "$0" present-cost 500; kill $!' \
  "$build/platform/tests/platform_picture_sdl" >"$work/present-fractional.out"
fractional_blink=$(sed -n 's/^present of an 8 x 12 blink: \([0-9.]*\) us/\1/p' "$work/present-fractional.out")
fractional_whole=$(sed -n 's/^present of the whole frame: \([0-9.]*\) us/\1/p' "$work/present-fractional.out")

cat <<TABLE
Measured on $(date -u +%Y-%m-%d), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')).

| Figure | Graphics edition (gomoku) | Text edition (gomoku-text) |
|---|---|---|
| ChooseMove, middle game (median) | $(awk -v n="$choose_graphics" 'BEGIN { printf "%.2f", n / 1000 }') µs | $(awk -v n="$choose_text" 'BEGIN { printf "%.2f", n / 1000 }') µs |
| Whole autoplay game (median) | $(( game_graphics / 1000 )) µs | $(( game_text / 1000 )) µs |
| The same game, tables recomputed before every move | $(( base_graphics / 1000 )) µs ($(ratio "$base_graphics" "$game_graphics")× slower) | $(( base_text / 1000 )) µs ($(ratio "$base_text" "$game_text")× slower) |
| Start to the first full screen | ${graphic_start_ms} ms (screenshot polling included) | $(awk -v n="$text_start_us" 'BEGIN { printf "%.1f", n / 1000 }') ms (tmux polling included) |
| CPU while waiting 10 s for input | ${graphic_cpu} % of a core (with the X server) | $(awk -v n="$text_wait_us" 'BEGIN { printf "%.3f", n / 100000 }') % of a core |
| Resident memory while playing | $(( graphic_rss_kb / 1024 )) MiB | $(( text_rss_kb / 1024 )) MiB |
| One present of the window: an 8 × 12 cursor blink / the whole frame | ${present_blink} µs / ${present_whole} µs | — |
| The same, maximised to 1272 × 1000 (scale 1.99, painted by area) | ${fractional_blink} µs / ${fractional_whole} µs | — |
TABLE
