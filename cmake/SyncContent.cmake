# Makes the built content folder a copy of the authored one: copies every
# file whose bytes differ and removes what was deleted from the source since,
# except the clips the sound builder writes there. With OVERLAY, that
# folder's files take the place of the source's (the test stages' catalogue
# and levels over the game's content).
# Files are compared by content, not by time: a fresh checkout gives every
# file the same second, and a copy by timestamp would then skip the overlay.
# Run as: cmake -DSRC=... -DDST=... [-DOVERLAY=...] -P SyncContent.cmake
file(GLOB_RECURSE built RELATIVE "${DST}" "${DST}/*")
foreach(f IN LISTS built)
  if(f MATCHES "^sounds/.*\\.wav$" OR f MATCHES "^sounds/\\.")
    continue()
  endif()
  if(NOT EXISTS "${SRC}/${f}" AND NOT (OVERLAY AND EXISTS "${OVERLAY}/${f}"))
    file(REMOVE "${DST}/${f}")
  endif()
endforeach()

function(stage_from dir skip_dir)
  file(GLOB_RECURSE files RELATIVE "${dir}" "${dir}/*")
  foreach(f IN LISTS files)
    if(skip_dir AND EXISTS "${skip_dir}/${f}")
      continue()
    endif()
    get_filename_component(parent "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(COPY_FILE "${dir}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

stage_from("${SRC}" "${OVERLAY}")
if(OVERLAY)
  stage_from("${OVERLAY}" "")
endif()
