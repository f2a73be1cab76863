# What the bench scripts share: building what they measure, a scratch folder,
# a virtual display, and the report line of each figure against its goal.
# Sourced by scripts/bench_player.sh and scripts/bench_window.sh, with ROOT,
# BUILD and BUILD_FIRST set.

# bench_build TARGET...  installs what benches need and builds the targets (unless --no-build)
bench_build() {
  # shellcheck source=../deps.sh
  source "$ROOT/scripts/deps.sh"
  VESTRO_PACKAGES=("${VESTRO_BENCH_PACKAGES[@]}")
  vestro_install_deps
  if [ "$BUILD_FIRST" = 1 ]; then
    if [ ! -f "$BUILD/build.ninja" ]; then
      cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$BUILD" -j6 --target "$@" >/dev/null
  fi
}

# bench_scratch NAME  makes $WORK, removed (with the virtual display, if any) on exit
bench_scratch() {
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
  XVFB_PID=""
  trap bench_cleanup EXIT
}
bench_cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}

# bench_display  starts a virtual 1280x720 display and exports DISPLAY
bench_display() {
  local display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY="$display"
}

MISSED=0
# report NAME VALUE UNIT OP GOAL   (OP: le or ge); a miss sets MISSED=1
report() {
  local verdict
  if python3 -c "import sys; v,g=float(sys.argv[1]),float(sys.argv[3]); sys.exit(0 if (v<=g if sys.argv[2]=='le' else v>=g) else 1)" "$2" "$4" "$5"; then
    verdict="ok"
  else
    verdict="MISSED"
    MISSED=1
  fi
  local sign="<="
  [ "$4" = ge ] && sign=">="
  printf '%-58s %10s %-4s (goal %s %s)  %s\n' "$1" "$2" "$3" "$sign" "$5" "$verdict"
}
