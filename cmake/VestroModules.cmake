# Every engine module and game subsystem is an OBJECT library, so that the
# components a module registers by static initialisation are never dropped by
# the linker. vestro_module() records each module's folder and dependencies;
# vestro_link_modules() links a target with a module and everything below it;
# vestro_check_module_includes() makes the build fail when a source includes
# a header of a module it does not depend on.

function(vestro_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS" ${ARGN})
  # Dependencies must be declared first: the modules then read lowest first
  # and no cycle can be declared.
  foreach(dep IN LISTS M_DEPS)
    get_property(known GLOBAL PROPERTY VESTRO_DEPS_${dep} SET)
    if(NOT known)
      message(FATAL_ERROR "module ${name}: its dependency ${dep} is not a module declared before it")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  if(NOT sources)
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  foreach(dep IN LISTS M_DEPS)
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()
  get_filename_component(dir "${M_DIR}" ABSOLUTE)
  set_property(GLOBAL PROPERTY VESTRO_DEPS_${name} "${M_DEPS}")
  set_property(GLOBAL PROPERTY VESTRO_DIR_${name} "${dir}")
  set_property(GLOBAL APPEND PROPERTY VESTRO_MODULES ${name})
endfunction()

function(_vestro_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST result)
      list(APPEND result ${m})
      get_property(deps GLOBAL PROPERTY VESTRO_DEPS_${m})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(vestro_link_modules target)
  _vestro_closure(all ${ARGN})
  foreach(m IN LISTS all)
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
endfunction()

# The include rule, checked over the #include lines of every module's sources
# (cmake/CheckModuleIncludes.cmake): a source may include headers of its own
# module, of the modules it lists in DEPS, and of the engine (the modules in
# the closure of ENGINE, which are layered among themselves by their own
# closures). Writes the module map the check reads and runs the check before
# TARGET is compiled, again whenever a source of a module changes; with
# VESTRO_TESTS it is also the test module_includes.
function(vestro_check_module_includes)
  cmake_parse_arguments(C "" "TARGET;ENGINE" "" ${ARGN})
  _vestro_closure(engine ${C_ENGINE})
  get_property(modules GLOBAL PROPERTY VESTRO_MODULES)
  set(map "# Written by vestro_check_module_includes(): module, folder, what it may include.\n")
  set(watched "")
  foreach(m IN LISTS modules)
    get_property(dir GLOBAL PROPERTY VESTRO_DIR_${m})
    get_property(deps GLOBAL PROPERTY VESTRO_DEPS_${m})
    if(m IN_LIST engine)
      _vestro_closure(allowed ${deps})
    else()
      set(allowed ${deps} ${engine})
      list(REMOVE_DUPLICATES allowed)
    endif()
    string(APPEND map "set(VESTRO_DIR_${m} \"${dir}\")\nset(VESTRO_ALLOWED_${m} \"${allowed}\")\n")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.cpp")
    list(APPEND watched ${files})
  endforeach()
  string(APPEND map "set(VESTRO_MODULES \"${modules}\")\nset(VESTRO_INCLUDE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n")
  set(map_file "${CMAKE_BINARY_DIR}/vestro_modules.cmake")
  file(CONFIGURE OUTPUT "${map_file}" CONTENT "${map}" @ONLY)

  set(check "${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake")
  set(stamp "${CMAKE_BINARY_DIR}/vestro_module_includes.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DMAP=${map_file} -DROOT=${PROJECT_SOURCE_DIR} -P ${check}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${check} ${map_file} ${watched}
    COMMENT "Checking the modules' includes")
  add_custom_target(vestro_module_includes DEPENDS "${stamp}")
  add_dependencies(${C_TARGET} vestro_module_includes)
  if(VESTRO_TESTS)
    add_test(NAME module_includes COMMAND ${CMAKE_COMMAND} -DMAP=${map_file} -DROOT=${PROJECT_SOURCE_DIR} -P ${check})
  endif()
endfunction()

# One test executable per folder of tests/, discovered by CTest.
function(vestro_test name)
  cmake_parse_arguments(T "" "DIR" "MODULES;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  vestro_link_modules(${name} ${T_MODULES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  # Test code builds quickly: no optimisation, line tables only, and the
  # headers every test reads precompiled. The code under test keeps the
  # build type's flags.
  target_compile_options(${name} PRIVATE -O0 -g1)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector> <memory>
                            <functional>)
  target_compile_definitions(${name} PRIVATE
    VESTRO_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VESTRO_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
    VESTRO_BUILT_CONTENT="${VESTRO_CONTENT_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
