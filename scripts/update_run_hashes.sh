#!/usr/bin/env bash
# Writes into every input track (the shipped stages' and the test stages')
# the run hash its replay gives now. Run it after a deliberate change to the
# game or its content has changed how a stage plays, look at what changed
# (the replay tests still check that each run finishes with its stars), and
# commit the new runHash lines with the change.
#   scripts/update_run_hashes.sh [build dir, default build/test]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/test}
cmake --build "$dir" --target vestro vestro_content vestro_test_content >/dev/null
for track in content/levels/*.track; do
  cmake -DVESTRO="$dir/vestro" -DCONTENT="$dir/content" -DTRACK="$track" -DDATA="$dir/rehash" -DUPDATE=ON \
        -P tests/replay/replay_track.cmake
done
for track in tests/content/levels/*.track; do
  cmake -DVESTRO="$dir/vestro" -DCONTENT="$dir/test-content" -DTRACK="$track" -DDATA="$dir/rehash" -DUPDATE=ON \
        -P tests/replay/replay_track.cmake
done
rm -rf "$dir/rehash"
