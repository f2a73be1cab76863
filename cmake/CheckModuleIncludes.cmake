# Fails when a module's source includes a header of a module it may not
# include (see vestro_check_module_includes() in VestroModules.cmake), naming
# the file, the line and the two modules. A quoted include is looked up next
# to the including file first, then under the modules' include root
# (VESTRO_INCLUDE_ROOT, src/); includes found in neither (system and library
# headers) are not the check's business.
# Run as: cmake -DMAP=<module map> -DROOT=<folder the paths are shown from> -P CheckModuleIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include("${MAP}")

# Longest folder first, so a module inside another's folder owns its files.
set(by_length "")
foreach(m IN LISTS VESTRO_MODULES)
  string(LENGTH "${VESTRO_DIR_${m}}" n)
  math(EXPR key "100000 - ${n}")
  list(APPEND by_length "${key}|${m}")
endforeach()
list(SORT by_length)

function(owner_of path out)
  foreach(entry IN LISTS by_length)
    string(REGEX REPLACE "^[0-9]+\\|" "" m "${entry}")
    string(FIND "${path}/" "${VESTRO_DIR_${m}}/" at)
    if(at EQUAL 0)
      set(${out} "${m}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(line_of file text out)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(problems 0)
foreach(m IN LISTS VESTRO_MODULES)
  file(GLOB_RECURSE files "${VESTRO_DIR_${m}}/*.h" "${VESTRO_DIR_${m}}/*.cpp")
  foreach(f IN LISTS files)
    owner_of("${f}" home)
    if(NOT home STREQUAL m)
      continue()  # it belongs to a module inside this one's folder
    endif()
    get_filename_component(here "${f}" DIRECTORY)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
        continue()  # the rest of a line cut at a ';' (in a comment)
      endif()
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 form)
      list(GET parts 1 header)
      set(target "")
      if(form STREQUAL "\"" AND EXISTS "${here}/${header}")
        get_filename_component(target "${here}/${header}" ABSOLUTE)
      elseif(EXISTS "${VESTRO_INCLUDE_ROOT}/${header}")
        get_filename_component(target "${VESTRO_INCLUDE_ROOT}/${header}" ABSOLUTE)
      endif()
      if(NOT target)
        continue()
      endif()
      owner_of("${target}" to)
      if(NOT to OR to STREQUAL m OR to IN_LIST VESTRO_ALLOWED_${m})
        continue()
      endif()
      line_of("${f}" "${line}" n)
      file(RELATIVE_PATH shown "${ROOT}" "${f}")
      message("${shown}:${n}: includes \"${header}\" of module ${to}, which ${m} does not depend on")
      math(EXPR problems "${problems} + 1")
    endforeach()
  endforeach()
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) against the module layering; add the dependency "
                      "in src/CMakeLists.txt if the layering allows it, or move the code (docs/engine.md, "
                      "\"Game module map\")")
endif()
