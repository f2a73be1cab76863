#!/usr/bin/env bash
# What a run in a window costs on this machine, each figure against its goal:
#   1. a whole track replayed in a window (Xvfb): frame busy time after the
#      run's first second, p50 / p99 / longest                          <= 16.7 ms
#   2. the same replay: CPU time / wall time, % of one core at 60 fps    <= 100 %
# (Peak memory at the main menu is scripts/bench_player.sh's figure 4.)
# A window run is paced by the clock, not the track, so the replay lasts as
# long as the track's own clock (its last frame / fps) plus a little.
#
# usage: scripts/bench_window.sh [--no-build]
#   BUILD=dir    build folder (default build-bench; configured RelWithDebInfo if new)
#   TRACK=file   the input track (default content/levels/w0s2.track)
#   VESTRO=file  the game to run (default BUILD/vestro), to set two builds side by side
#   FRAMES=file  keep the frame log there
#   LONGEST=n    also list the n longest frames after the first second, split
#                into where their time went (see FrameTimeLog.h; default 0)
#   SDL_RENDER_DRIVER  as SDL reads it, to compare renderers (default: as the game chooses)
# Exit status: 0 when every figure meets its goal, 1 when one misses, 2 on a
# failure to measure.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-bench}"
TRACK="${TRACK:-$ROOT/content/levels/w0s2.track}"
BUILD_FIRST=1
[ "${1:-}" = "--no-build" ] && BUILD_FIRST=0

# shellcheck source=bench/common.sh
source "$ROOT/scripts/bench/common.sh"
[ -z "${VESTRO:-}" ] && bench_build vestro
VESTRO="${VESTRO:-$BUILD/vestro}"
CONTENT="$BUILD/content"
[ -x "$VESTRO" ] || { echo "error: $VESTRO is not built" >&2; exit 2; }
[ -f "$TRACK" ] || { echo "error: no track $TRACK" >&2; exit 2; }

bench_scratch vestro-bench-window
bench_display

echo "Vestro, a run in a window on $(hostname) ($(nproc) cores), build $(basename "$BUILD"), renderer ${SDL_RENDER_DRIVER:-as the game chooses}"
echo

# 1 and 2. The whole track in a window, frame times logged by the renderer.
cat >"$WORK/length.py" <<'PY'
import sys
fps, last = 60.0, 0
for line in open(sys.argv[1]):
    f = line.split("#")[0].split()
    if not f:
        continue
    if f[0] == "fps":
        fps = float(f[1])
    elif f[0].isdigit():
        last = max(last, int(f[0]))
print(round(last / fps + 2.0, 2))
PY
seconds="$(python3 "$WORK/length.py" "$TRACK")"
rm -rf "$WORK/data"
VESTRO_FRAME_TIMES="$WORK/frames.txt" /usr/bin/time -f '%M %U %S %e' -o "$WORK/run-time.txt" \
  "$VESTRO" --input "$TRACK" --seconds "$seconds" --content "$CONTENT" --data-dir "$WORK/data" --json \
  >"$WORK/run.json" 2>"$WORK/run.err" || { cat "$WORK/run.err" >&2; exit 2; }
[ -s "$WORK/frames.txt" ] || { echo "error: the window run logged no frame times" >&2; exit 2; }
cat >"$WORK/frames.py" <<'PY'
import sys
rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
span = rows[-1][0] - rows[0][0]
later = sorted(r[1] for r in rows if r[0] >= 1.0)
def pct(p):
    return later[min(len(later) - 1, int(round(p / 100 * (len(later) - 1))))]
print(f"{pct(50):.2f} {pct(99):.2f} {later[-1]:.2f} {len(later)} {len(rows) / max(span, 1e-9):.1f}")
PY
read -r p50 p99 longest count fps < <(python3 "$WORK/frames.py" "$WORK/frames.txt")
name="$(basename "$TRACK" .track)"
report "window replay $name, frame time p50 (after 1 s)" "$p50" ms le 16.7
report "window replay $name, frame time p99 (after 1 s)" "$p99" ms le 16.7
report "window replay $name, longest frame (after 1 s)" "$longest" ms le 16.7
cat >"$WORK/longest.py" <<'PY'
import sys
n = int(sys.argv[2])
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
later = sorted((r for r in rows if float(r[0]) >= 1.0), key=lambda r: -float(r[1]))[:n]
if later and len(later[0]) < 9:
    print("    (this build logs no spans)")
    later = []
if later:
    print("    longest frames:   at s    busy  update  record rasters    draw present  caches  made     cpu")
for r in later:
    cpu = f"{float(r[9]):8.2f}" if len(r) > 9 else ""
    print("    " + " " * 14 + f"{float(r[0]):6.2f}" + "".join(f"{float(v):8.2f}" for v in r[1:8]) + f"{r[8]:>6}" + cpu)
PY
[ -n "${FRAMES:-}" ] && cp "$WORK/frames.txt" "$FRAMES"
[ "${LONGEST:-0}" -gt 0 ] && python3 "$WORK/longest.py" "$WORK/frames.txt" "$LONGEST"
read -r rss_kb user sys wall <"$WORK/run-time.txt"
cpu="$(python3 -c "import sys; print(round(100*(float(sys.argv[1])+float(sys.argv[2]))/float(sys.argv[3]), 1))" "$user" "$sys" "$wall")"
report "window replay $name, CPU at $fps fps" "$cpu" % le 100
printf '    %s frames timed over %s s of track, user %s s, system %s s, wall %s s, peak %.1f MB\n' "$count" "$seconds" \
  "$user" "$sys" "$wall" "$(python3 -c "import sys; print(int(sys.argv[1])/1024)" "$rss_kb")"

echo
if [ "$MISSED" = 0 ]; then echo "every figure meets its goal"; else echo "some figures miss their goal"; fi
exit "$MISSED"
