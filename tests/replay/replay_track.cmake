# Replays an input track headlessly and checks the run finished its stage.
# With RUNS=2 it replays twice and also checks that both runs ended the same
# way, bit for bit (the scene fingerprint of the summary). With MAP (the
# stage's Tiled map, whose properties hold the star bands) the run must also
# earn three stars: more coins than the map's limitStar3.minStar.
#   cmake -DVESTRO=... -DCONTENT=... -DTRACK=... -DDATA=... [-DRUNS=2] [-DMAP=...] -P replay_track.cmake
if(NOT RUNS)
  set(RUNS 1)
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

set(stars "")
if(MAP)
  string(JSON coins GET "${out}" run coins)
  if(NOT coins GREATER threshold)
    message(FATAL_ERROR "${TRACK}: ${coins} coins, three stars need more than ${threshold}")
  endif()
  set(stars ", three stars with ${coins} coins (more than ${threshold})")
endif()
message(STATUS "${TRACK}: finished, scene ${hash}${stars}")
