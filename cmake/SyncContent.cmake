# Makes the built content folder a copy of the authored one: copies every
# file and removes what was deleted from the source since, except the clips
# the sound builder writes there. With OVERLAY, that folder's files are
# copied over the copy (the test stages' catalogue and levels over the game's
# content). Run as: cmake -DSRC=... -DDST=... [-DOVERLAY=...] -P SyncContent.cmake
file(GLOB_RECURSE built RELATIVE "${DST}" "${DST}/*")
foreach(f IN LISTS built)
  if(f MATCHES "^sounds/.*\\.wav$" OR f MATCHES "^sounds/\\.")
    continue()
  endif()
  if(NOT EXISTS "${SRC}/${f}" AND NOT (OVERLAY AND EXISTS "${OVERLAY}/${f}"))
    file(REMOVE "${DST}/${f}")
  endif()
endforeach()
file(COPY "${SRC}/" DESTINATION "${DST}")
if(OVERLAY)
  file(COPY "${OVERLAY}/" DESTINATION "${DST}")
endif()
