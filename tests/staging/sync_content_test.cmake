# Stages a small content folder with cmake/SyncContent.cmake and checks that
# what is staged always has the source's bytes: an edit whose file is no newer
# than the staged copy (two edits within one second) is still copied, the
# overlay wins, a deleted file goes, and built clips stay.
# Run as: cmake -DSYNC=<SyncContent.cmake> -DWORK=<scratch dir> -P sync_content_test.cmake
set(src "${WORK}/src")
set(overlay "${WORK}/overlay")
set(dst "${WORK}/dst")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${src}/levels" "${overlay}/levels" "${dst}/sounds")

function(stage)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${src} -DDST=${dst} -DOVERLAY=${overlay} -P "${SYNC}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "staging failed: ${rc}")
  endif()
endfunction()

function(expect_text file want what)
  if(NOT EXISTS "${dst}/${file}")
    message(FATAL_ERROR "${what}: ${file} was not staged")
  endif()
  file(READ "${dst}/${file}" got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what}: ${file} reads '${got}', not '${want}'")
  endif()
endfunction()

file(WRITE "${src}/catalogue.json" "first")
file(WRITE "${src}/levels/a.json" "game level")
file(WRITE "${overlay}/levels/a.json" "test level")
file(WRITE "${src}/gone.json" "soon deleted")
file(WRITE "${dst}/sounds/Jump.wav" "built clip")
stage()
expect_text(catalogue.json "first" "first staging")
expect_text(levels/a.json "test level" "the overlay")

# The second edit, then the staged copy made newer than it: a copy by time
# would keep "first".
file(WRITE "${src}/catalogue.json" "second")
file(TOUCH "${dst}/catalogue.json")
file(REMOVE "${src}/gone.json")
stage()
expect_text(catalogue.json "second" "an edit within the same second")
expect_text(levels/a.json "test level" "the overlay, staged again")
expect_text(sounds/Jump.wav "built clip" "a built clip")
if(EXISTS "${dst}/gone.json")
  message(FATAL_ERROR "a file deleted from the source is still staged")
endif()
file(REMOVE_RECURSE "${WORK}")
