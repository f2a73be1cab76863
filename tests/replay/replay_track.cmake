# Replays an input track headlessly and checks the run finished its stage and
# gave the run hash the track stores (its runHash line: the scene sampled
# through the whole run). With RUNS=2 it replays twice and also checks that
# both runs ended the same way, bit for bit. With UPDATE=ON it writes the
# hash the run gave into the track instead of comparing
# (scripts/update_run_hashes.sh does that for every track). With MAP (the
# stage's Tiled map, whose properties hold the star bands) the run must also
# earn three stars: more coins than the map's limitStar3.minStar.
#   cmake -DVESTRO=... -DCONTENT=... -DTRACK=... -DDATA=... [-DRUNS=2] [-DMAP=...] [-DUPDATE=ON] -P replay_track.cmake
if(NOT RUNS)
  set(RUNS 1)
endif()
if(NOT EXISTS "${TRACK}")
  message(FATAL_ERROR "${TRACK}: no such track; every stage of the catalogue needs one (see vestro-check)")
endif()

set(threshold "")
if(MAP)
  file(READ "${MAP}" map)
  string(JSON count ERROR_VARIABLE jerr LENGTH "${map}" properties)
  if(jerr)
    message(FATAL_ERROR "${MAP}: no map properties (${jerr})")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last})
    string(JSON name GET "${map}" properties ${i} name)
    if(name STREQUAL "limitStar3.minStar")
      string(JSON threshold GET "${map}" properties ${i} value)
    endif()
  endforeach()
  if(threshold STREQUAL "")
    message(FATAL_ERROR "${MAP}: no property limitStar3.minStar")
  endif()
endif()

set(previous "")
foreach(i RANGE 1 ${RUNS})
  file(REMOVE_RECURSE "${DATA}")
  execute_process(
    COMMAND "${VESTRO}" --headless --input "${TRACK}" --content "${CONTENT}" --data-dir "${DATA}" --json
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vestro exited with ${rc} on ${TRACK}:\n${err}")
  endif()
  string(JSON finished ERROR_VARIABLE jerr GET "${out}" run finished)
  if(jerr OR NOT finished)
    message(FATAL_ERROR "${TRACK} did not finish its stage:\n${out}\n${err}")
  endif()
  string(JSON hash GET "${out}" sceneHash)
  if(previous AND NOT previous STREQUAL hash)
    message(FATAL_ERROR "${TRACK}: two replays differ (${previous} vs ${hash})")
  endif()
  set(previous "${hash}")
endforeach()

string(JSON run_hash GET "${out}" runHash)
string(JSON stored TYPE "${out}" trackRunHash)
if(UPDATE)
  file(READ "${TRACK}" text)
  if(stored STREQUAL "NULL")
    # After the header lines, so the track still reads from the top.
    string(REGEX REPLACE "(\n|^)(play [^\n]*\n)" "\\1\\2runHash ${run_hash}\n" text "${text}")
    if(NOT text MATCHES "runHash ${run_hash}")
      string(REGEX REPLACE "(\n|^)(seed [^\n]*\n)" "\\1\\2runHash ${run_hash}\n" text "${text}")
    endif()
  else()
    string(REGEX REPLACE "runHash [0-9]+" "runHash ${run_hash}" text "${text}")
  endif()
  if(NOT text MATCHES "runHash ${run_hash}")
    message(FATAL_ERROR "${TRACK}: found no place for its runHash line (it needs a seed or play line)")
  endif()
  file(WRITE "${TRACK}" "${text}")
  message(STATUS "${TRACK}: runHash ${run_hash}")
  return()
endif()
if(stored STREQUAL "NULL")
  message(FATAL_ERROR "${TRACK}: the track has no runHash line, so a change to its run would go unseen. "
                      "Add it with scripts/update_run_hashes.sh and commit it with the track.")
endif()
string(JSON stored GET "${out}" trackRunHash)
if(NOT stored STREQUAL run_hash)
  message(FATAL_ERROR "${TRACK}: the run played differently from the one the track stores "
                      "(runHash ${run_hash}, the track says ${stored}). If the change to the game or its "
                      "content was meant, run scripts/update_run_hashes.sh and commit the new runHash "
                      "lines with the change; if not, the change broke this stage's run.")
endif()

set(stars "")
if(MAP)
  string(JSON coins GET "${out}" run coins)
  if(NOT coins GREATER threshold)
    message(FATAL_ERROR "${TRACK}: ${coins} coins, three stars need more than ${threshold}")
  endif()
  set(stars ", three stars with ${coins} coins (more than ${threshold})")
endif()
message(STATUS "${TRACK}: finished, run ${run_hash}${stars}")
