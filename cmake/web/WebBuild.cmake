# The browser build (emcmake, from scripts/web/build-game.sh): the libraries
# come from VESTRO_WEB_PREFIX, built from Debian's source packages by
# scripts/web/build-deps.sh; the content comes staged by a native build as
# VESTRO_WEB_CONTENT and is packed into the page's data file.
if(NOT VESTRO_WEB_PREFIX OR NOT IS_DIRECTORY "${VESTRO_WEB_PREFIX}")
  message(FATAL_ERROR "VESTRO_WEB_PREFIX must name the browser libraries' prefix (scripts/web/build-deps.sh)")
endif()
if(NOT IS_DIRECTORY "${VESTRO_WEB_CONTENT}" OR NOT IS_DIRECTORY "${VESTRO_WEB_FONTS}")
  message(FATAL_ERROR "VESTRO_WEB_CONTENT and VESTRO_WEB_FONTS must name the staged content and fonts "
                      "(scripts/web/build-game.sh)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${VESTRO_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${VESTRO_WEB_PREFIX}")

# SDL2_image decodes PNG and JPEG with its bundled stb_image, yet its package
# file still asks for the system libraries: empty stand-ins answer it.
foreach(t PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${t})
    add_library(${t} INTERFACE IMPORTED)
  endif()
endforeach()

# Named outright: emscripten's sysroot has an SDL2 package of its own, one
# that wants to download SDL.
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d)
  set(${pkg}_DIR "${VESTRO_WEB_PREFIX}/lib/cmake/${pkg}")
endforeach()
set(nlohmann_json_DIR "${VESTRO_WEB_PREFIX}/share/cmake/nlohmann_json")
find_package(SDL2 REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
# Static builds export only the -static names.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
# Header-only tweeny was copied into the prefix.
include_directories(SYSTEM "${VESTRO_WEB_PREFIX}/include")

# Exceptions are used by the game and its libraries (nlohmann_json).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only as std::experimental (platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)

set(VESTRO_TESTS OFF CACHE BOOL "" FORCE)
set(VESTRO_BENCH OFF CACHE BOOL "" FORCE)
# The content is packed into the data file at this path.
set(VESTRO_CONTENT_DIR "/content")

# Links the page: the game, its data file and the page around it.
function(vestro_web_link target)
  set(flags_file "${PROJECT_SOURCE_DIR}/cmake/web/link-flags.txt")
  set(funcs_file "${PROJECT_SOURCE_DIR}/cmake/web/library-funcs.json")
  set(shell "${PROJECT_SOURCE_DIR}/src/platform/web/shell.html")
  # The page's folder holds only what is served: index.html, .js, .wasm, .data.
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
  target_link_options(${target} PRIVATE "@${flags_file}"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs_file}"
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${VESTRO_WEB_CONTENT}@/content")
  # The text is drawn with the system's DejaVu fonts, read from their Debian
  # paths; the page carries cut-down copies there.
  foreach(face DejaVuSans DejaVuSans-Bold)
    target_link_options(${target} PRIVATE
      "SHELL:--preload-file ${VESTRO_WEB_FONTS}/${face}.ttf@/usr/share/fonts/truetype/dejavu/${face}.ttf")
  endforeach()
  # scripts/web/stage-content.sh rewrites the list when the content changed.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${flags_file}" "${funcs_file}" "${shell}"
                                                             "${VESTRO_WEB_CONTENT}.list")
endfunction()
