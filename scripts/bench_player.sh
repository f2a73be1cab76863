#!/usr/bin/env bash
# What a player feels, measured on this machine, each figure against its goal:
#   1. a shipped stage's update (rules and physics, no drawing): median ms per frame   <= 0.5
#      and, counted by callgrind on w0s0's replay (machine-independent), instructions
#      per frame of play <= 150k and per frame of the idle main menu <= 50k; the same
#      play on w0s0 stretched 10x along x <= 1.15x, with 10x its coins <= 1.3x
#      (bench content from scripts/bench/stretch_stage.py, in the build folder)
#   1b. the physics layer per step against raw Box2D, alternating in one process    <= 1.2
#   2. headless replay of every content/levels/*.track: game time / wall time           >= 500
#   3. start-up to the first presented frame of the main menu, window mode (Xvfb)       <= 0.33 s
#      (and headless with --screenshot, as a second figure)
#   4. peak memory (max RSS) at the main menu, window mode                               <= 105 MB
#   5. idle main menu, window mode: CPU time / wall time over IDLE_SECONDS               <= 25 %
#   6. a whole track replayed in a window: frame times, CPU at 60 fps (scripts/bench_window.sh)
#
# usage: scripts/bench_player.sh [--no-build]
#   BUILD=dir      build folder (default build-bench; configured RelWithDebInfo if new)
#   RUNS=n         repeats of the start-up and replay timings (default 5; medians reported)
#   IDLE_SECONDS=s length of the idle run (default 10)
#   PLAY_FRAMES="a b"  the two replay lengths whose difference callgrind counts
#                  (default "600 1200": start-up and level building cancel out)
#   MENU_FRAMES="a b"  the same for the idle menu (default "120 240")
# Exit status: 0 when every figure meets its goal, 1 when one misses, 2 on a
# failure to measure.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-bench}"
RUNS="${RUNS:-5}"
read -r PLAY_A PLAY_B <<<"${PLAY_FRAMES:-600 1200}"
read -r MENU_A MENU_B <<<"${MENU_FRAMES:-120 240}"
IDLE_SECONDS="${IDLE_SECONDS:-10}"
BUILD_FIRST=1
[ "${1:-}" = "--no-build" ] && BUILD_FIRST=0

# shellcheck source=bench/common.sh
source "$ROOT/scripts/bench/common.sh"
bench_build vestro bench_stage_update bench_physics_step
VESTRO="$BUILD/vestro"
CONTENT="$BUILD/content"
[ -x "$VESTRO" ] || { echo "error: $VESTRO is not built" >&2; exit 2; }

bench_scratch vestro-bench

# json FILE KEY...  prints the value at that path of a JSON file (null as "null")
json() {
  python3 - "$@" <<'EOF'
import json, sys
v = json.load(open(sys.argv[1]))
for k in sys.argv[2:]:
    v = v[k] if not isinstance(v, list) else v[int(k)]
print("null" if v is None else v)
EOF
}
median() { python3 -c "import statistics,sys; print(round(statistics.median(float(x) for x in sys.argv[1:]), 4))" "$@"; }
now() { date +%s.%N; }
elapsed() { python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$1" "$2"; }

echo "Vestro, player-felt figures on $(hostname) ($(nproc) cores), build $(basename "$BUILD")"
echo

# 1. Stage update, Google Benchmark.
"$BUILD/bench/bench_stage_update" --benchmark_format=json --benchmark_out="$WORK/stage.json" \
  --benchmark_out_format=json >/dev/null 2>"$WORK/stage.err" || { cat "$WORK/stage.err" >&2; exit 2; }
python3 - "$WORK/stage.json" >"$WORK/stage.txt" <<'EOF'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    print(b["name"], b["median_ms"], b["p95_ms"], b["max_ms"], int(b["runs"]), int(b["errors"]))
EOF
while read -r name med p95 max runs errors; do
  report "stage update $name, median per frame" "$(printf '%.4f' "$med")" ms le 0.5
  printf '    95th percentile %.4f ms, worst %.3f ms, %s run(s), %s error(s) logged\n' "$p95" "$max" "$runs" "$errors"
done <"$WORK/stage.txt"

# Instructions in Scene::step (the frame: rules, physics, the render system
# with drawing off), by callgrind. A run of B frames minus one of A frames,
# over B - A: start-up, content loading and the first frames' level building
# cancel out.
command -v valgrind >/dev/null || { echo "error: valgrind is not installed" >&2; exit 2; }
# step_instructions CONTENT FRAMES [vestro args...]: instructions inside Scene::step
step_instructions() {
  local content="$1" frames="$2"
  shift 2
  rm -rf "$WORK/data" "$WORK/cg.out"
  valgrind --tool=callgrind --toggle-collect='engine::Scene::step*' --callgrind-out-file="$WORK/cg.out" \
    "$VESTRO" --headless --frames "$frames" --content "$content" --data-dir "$WORK/data" "$@" \
    >/dev/null 2>"$WORK/cg.err" || { cat "$WORK/cg.err" >&2; exit 2; }
  awk '/^(summary|totals):/ {print $2; exit}' "$WORK/cg.out"
}
# per_frame CONTENT A B [vestro args...]
per_frame() {
  local content="$1" a="$2" b="$3"
  shift 3
  local ia ib
  ia="$(step_instructions "$content" "$a" "$@")"
  ib="$(step_instructions "$content" "$b" "$@")"
  python3 -c "import sys; print(round((int(sys.argv[2]) - int(sys.argv[1])) / (int(sys.argv[4]) - int(sys.argv[3]))))" \
    "$ia" "$ib" "$a" "$b"
}
BENCH_CONTENT="$BUILD/bench-content"
python3 "$ROOT/scripts/bench/stretch_stage.py" "$CONTENT" "$BENCH_CONTENT" 10
PLAY_TRACK="$BENCH_CONTENT/w0s0.track"
play="$(per_frame "$CONTENT" "$PLAY_A" "$PLAY_B" --input "$PLAY_TRACK")"
report "w0s0 update, instructions per frame of play (callgrind)" "$play" instr le 150000
menu="$(per_frame "$CONTENT" "$MENU_A" "$MENU_B")"
report "idle main menu, instructions per frame (callgrind)" "$menu" instr le 50000
stretched="$(per_frame "$BENCH_CONTENT/stretched" "$PLAY_A" "$PLAY_B" --input "$PLAY_TRACK")"
report "w0s0 stretched 10x along x, per frame / w0s0's" \
  "$(python3 -c "import sys; print(round(int(sys.argv[1]) / int(sys.argv[2]), 3))" "$stretched" "$play")" x le 1.15
printf '    %s instructions per frame\n' "$stretched"
coins="$(per_frame "$BENCH_CONTENT/coins" "$PLAY_A" "$PLAY_B" --input "$PLAY_TRACK")"
report "w0s0 with 10x the coins, per frame / w0s0's" \
  "$(python3 -c "import sys; print(round(int(sys.argv[1]) / int(sys.argv[2]), 3))" "$coins" "$play")" x le 1.3
printf '    %s instructions per frame (frames %s to %s of the replay)\n' "$coins" "$PLAY_A" "$PLAY_B"

# 1b. The physics layer against raw Box2D, stepped in alternating blocks.
"$BUILD/bench/bench_physics_step" --ratio >"$WORK/physics.txt" 2>"$WORK/physics.err" \
  || { cat "$WORK/physics.err" >&2; exit 2; }
while read -r _ _ _ size ratio _ rest; do
  report "physics layer / raw Box2D per step, ${size%:} world" "$ratio" x le 1.2
  printf '    %s\n' "${rest#*; }"
done <"$WORK/physics.txt"

# 2. Headless replays: game time over wall time, for the whole process (start-up
#    and level building included) and for the frame loop alone ("loopMs").
for track in "$ROOT"/content/levels/*.track; do
  name="$(basename "$track" .track)"
  ratios=()
  loops=()
  for i in $(seq "$RUNS"); do
    rm -rf "$WORK/data"
    t0="$(now)"
    "$VESTRO" --headless --input "$track" --content "$CONTENT" --data-dir "$WORK/data" --json >"$WORK/replay.json" 2>"$WORK/replay.err" \
      || { cat "$WORK/replay.err" >&2; exit 2; }
    t1="$(now)"
    game="$(json "$WORK/replay.json" gameTime)"
    ratios+=("$(python3 -c "import sys; print(float(sys.argv[1]) / float(sys.argv[2]))" "$game" "$(elapsed "$t0" "$t1")")")
    loops+=("$(python3 -c "import sys; print(float(sys.argv[1]) * 1000 / max(float(sys.argv[2]), 1e-6))" "$game" "$(json "$WORK/replay.json" loopMs)")")
  done
  finished="$(json "$WORK/replay.json" run finished)"
  report "headless replay $name, whole process, x real time" "$(median "${ratios[@]}")" x ge 500
  printf '    %.2f s of game, stage finished: %s; frame loop alone: %s x real time\n' "$game" "$finished" "$(median "${loops[@]}")"
done

# 3-5 need a display: a virtual one.
bench_display

# 3. Start-up to the first presented frame (the app's own stopwatch, from its
#    construction) and the whole process's wall time for a one-frame run.
firsts=()
for i in $(seq "$RUNS"); do
  rm -rf "$WORK/data"
  "$VESTRO" --seconds 0.5 --content "$CONTENT" --data-dir "$WORK/data" --json >"$WORK/win.json" 2>"$WORK/win.err" \
    || { cat "$WORK/win.err" >&2; exit 2; }
  firsts+=("$(json "$WORK/win.json" firstFrameMs)")
done
[ "${firsts[0]}" = null ] && { echo "error: the window run presented no frame" >&2; exit 2; }
report "start-up to first frame, window (Xvfb)" "$(python3 -c "import sys; print(round(float(sys.argv[1])/1000, 4))" "$(median "${firsts[@]}")")" s le 0.33

hfirsts=()
walls=()
for i in $(seq "$RUNS"); do
  rm -rf "$WORK/data"
  t0="$(now)"
  "$VESTRO" --headless --frames 1 --screenshot "$WORK/menu.png" --content "$CONTENT" --data-dir "$WORK/data" --json \
    >"$WORK/head.json" 2>"$WORK/head.err" || { cat "$WORK/head.err" >&2; exit 2; }
  t1="$(now)"
  hfirsts+=("$(json "$WORK/head.json" firstFrameMs)")
  walls+=("$(elapsed "$t0" "$t1")")
done
report "start-up to first frame, headless --screenshot" "$(python3 -c "import sys; print(round(float(sys.argv[1])/1000, 4))" "$(median "${hfirsts[@]}")")" s le 0.33
printf '    whole process, one frame and its PNG, exec to exit: %.3f s (median)\n' "$(median "${walls[@]}")"

# 4 and 5. One idle window run on the main menu: peak RSS and CPU share.
rm -rf "$WORK/data"
/usr/bin/time -f '%M %U %S %e' -o "$WORK/time.txt" \
  "$VESTRO" --seconds "$IDLE_SECONDS" --content "$CONTENT" --data-dir "$WORK/data" --json >"$WORK/idle.json" 2>"$WORK/idle.err" \
  || { cat "$WORK/idle.err" >&2; exit 2; }
read -r rss_kb user sys wall <"$WORK/time.txt"
screen="$(json "$WORK/idle.json" screen)"
frames="$(json "$WORK/idle.json" frames)"
report "peak memory at the main menu, window (screen $screen)" "$(python3 -c "import sys; print(round(int(sys.argv[1])/1024, 1))" "$rss_kb")" MB le 105
report "idle main menu CPU, window, ${IDLE_SECONDS} s" "$(python3 -c "import sys; print(round(100*(float(sys.argv[1])+float(sys.argv[2]))/float(sys.argv[3]), 1))" "$user" "$sys" "$wall")" % le 25
printf '    %s frames in %s s wall (%.1f fps), user %s s, system %s s\n' "$frames" "$wall" \
  "$(python3 -c "import sys; print(int(sys.argv[1])/float(sys.argv[2]))" "$frames" "$wall")" "$user" "$sys"

# The same menu with its background layers held still (a copy of the content
# with every layer's isScrolling off): what an unchanged picture costs.
rm -rf "$WORK/data" "$WORK/still"
cp -rL "$CONTENT" "$WORK/still"
sed -i 's/"isScrolling": true/"isScrolling": false/' "$WORK/still/scene/camera.json"
/usr/bin/time -f '%U %S %e' -o "$WORK/still.txt" \
  "$VESTRO" --seconds "$IDLE_SECONDS" --content "$WORK/still" --data-dir "$WORK/data" >/dev/null 2>&1 \
  || { echo "error: the still-menu run failed" >&2; exit 2; }
read -r suser ssys swall <"$WORK/still.txt"
printf '    the same menu with the background held still: %.1f %% of one core\n' \
  "$(python3 -c "import sys; print(100*(float(sys.argv[1])+float(sys.argv[2]))/float(sys.argv[3]))" "$suser" "$ssys" "$swall")"

rm -rf "$WORK/data"
/usr/bin/time -f '%M' -o "$WORK/htime.txt" \
  "$VESTRO" --headless --frames 60 --screenshot "$WORK/menu.png" --content "$CONTENT" --data-dir "$WORK/data" >/dev/null 2>&1
printf '    headless main menu with drawing, 60 frames: peak %.1f MB\n' "$(python3 -c "import sys; print(int(sys.argv[1])/1024)" "$(cat "$WORK/htime.txt")")"

# Figures measured by scripts of their own are called here, each adding to MISSED.
echo
BUILD="$BUILD" "$ROOT/scripts/bench_window.sh" --no-build || { [ $? = 1 ] && MISSED=1 || exit 2; }

echo
if [ "$MISSED" = 0 ]; then echo "every figure meets its goal"; else echo "some figures miss their goal"; fi
exit "$MISSED"
