# Every engine module and game subsystem is an OBJECT library, so that the
# components a module registers by static initialisation are never dropped by
# the linker. vestro_module() records each module's dependencies;
# vestro_link_modules() links a target with a module and everything below it.

function(vestro_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS" ${ARGN})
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
  set_property(GLOBAL PROPERTY VESTRO_DEPS_${name} "${M_DEPS}")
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
