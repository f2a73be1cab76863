# Runs cmake/CheckModuleIncludes.cmake over a small tree of two modules, low
# and high (high may include low), and checks what it reports: an include of
# high from low is named with its file and line, whether written from the
# include root or relative to the file; includes of the module's own
# headers, of a header next to the file, of a library header and in a comment
# pass. Declaring the dependency makes the same tree pass.
# Run as: cmake -DCHECK=<CheckModuleIncludes.cmake> -DWORK=<scratch dir> -P module_includes_test.cmake
set(src "${WORK}/src")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${src}/low" "${src}/high")

file(WRITE "${src}/low/Low.h" "#pragma once\n#include <vector>\n")
file(WRITE "${src}/low/Local.h" "#pragma once\n")
file(WRITE "${src}/low/Low.cpp" "#include \"low/Low.h\"\n#include \"Local.h\"\n// #include \"high/High.h\"\n")
file(WRITE "${src}/low/Bad.cpp"
     "#include \"low/Low.h\"\n\n#include \"high/High.h\"  // against; the layering\n  #  include \"../high/High.h\"\n")
file(WRITE "${src}/high/High.h" "#pragma once\n#include \"low/Low.h\"\n")

function(check low_allowed out_rc out_text)
  file(WRITE "${WORK}/map.cmake"
       "set(VESTRO_MODULES \"low;high\")\nset(VESTRO_INCLUDE_ROOT \"${src}\")\n"
       "set(VESTRO_DIR_low \"${src}/low\")\nset(VESTRO_ALLOWED_low \"${low_allowed}\")\n"
       "set(VESTRO_DIR_high \"${src}/high\")\nset(VESTRO_ALLOWED_high \"low\")\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMAP=${WORK}/map.cmake -DROOT=${WORK} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

check("" rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "low including high passed the check:\n${text}")
endif()
foreach(want IN ITEMS "src/low/Bad.cpp:3: includes \"high/High.h\" of module high, which low does not depend on"
                      "src/low/Bad.cpp:4: includes \"../high/High.h\" of module high, which low does not depend on"
                      "2 include(s) against the module layering")
  string(FIND "${text}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks '${want}':\n${text}")
  endif()
endforeach()
foreach(unwanted IN ITEMS "Low.cpp" "High.h:" "Local.h" "vector")
  string(FIND "${text}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the report names '${unwanted}', an include that is allowed:\n${text}")
  endif()
endforeach()

check("high" rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "with high declared, low's includes were refused:\n${text}")
endif()
