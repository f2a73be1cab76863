# Makes the built content folder a copy of the authored one: copies every
# file and removes what was deleted from the source since, except the clips
# the sound builder writes there. Run as: cmake -DSRC=... -DDST=... -P SyncContent.cmake
file(GLOB_RECURSE built RELATIVE "${DST}" "${DST}/*")
foreach(f IN LISTS built)
  if(f MATCHES "^sounds/.*\\.wav$" OR f MATCHES "^sounds/\\.")
    continue()
  endif()
  if(NOT EXISTS "${SRC}/${f}")
    file(REMOVE "${DST}/${f}")
  endif()
endforeach()
file(COPY "${SRC}/" DESTINATION "${DST}")
