# Replays an input track headlessly and checks that it finishes its stage
# with three stars: more coins than the map's limitStar3.minStar.
#   cmake -DVESTRO=... -DCONTENT=... -DTRACK=... -DMAP=... -DDATA=... -P track_stars.cmake
# MAP is the stage's Tiled map (its star bands are map properties).
file(READ "${MAP}" map)
string(JSON count ERROR_VARIABLE jerr LENGTH "${map}" properties)
if(jerr)
  message(FATAL_ERROR "${MAP}: no map properties (${jerr})")
endif()
set(threshold "")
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
string(JSON coins GET "${out}" run coins)
if(NOT coins GREATER threshold)
  message(FATAL_ERROR "${TRACK}: ${coins} coins, three stars need more than ${threshold}")
endif()
message(STATUS "${TRACK}: three stars, ${coins} coins (more than ${threshold})")
