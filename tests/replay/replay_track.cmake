# Replays an input track headlessly and checks the run finished its stage.
# With RUNS=2 it replays twice and also checks that both runs ended the same
# way, bit for bit (the scene fingerprint of the summary).
#   cmake -DVESTRO=... -DCONTENT=... -DTRACK=... -DDATA=... [-DRUNS=2] -P replay_track.cmake
if(NOT RUNS)
  set(RUNS 1)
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
message(STATUS "${TRACK}: finished, scene ${hash}")
