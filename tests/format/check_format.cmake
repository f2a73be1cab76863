# Fails when a C++ source of the project is not formatted as .clang-format
# says, naming each file; `clang-format -i FILE` mends it.
#   cmake -DROOT=... -DCLANG_FORMAT=... -P check_format.cmake
file(GLOB_RECURSE sources RELATIVE "${ROOT}"
     "${ROOT}/src/*.cpp" "${ROOT}/src/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
     "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h")
# One run over every file: starting clang-format once per file takes long.
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
set(bad "")
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error" hits "${err}")
  foreach(h IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" f "${h}")
    list(APPEND bad "${f}")
  endforeach()
  list(REMOVE_DUPLICATES bad)
  if(NOT bad)
    message(FATAL_ERROR "clang-format failed:\n${err}")
  endif()
endif()
list(LENGTH sources checked)
if(bad)
  list(JOIN bad "\n  " lines)
  message(FATAL_ERROR "not formatted as .clang-format says (mend with clang-format -i):\n  ${lines}")
endif()
message(STATUS "${checked} files formatted")
