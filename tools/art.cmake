# The pictures and maps as constant bytes in the program, nothing read at
# run time: zox_art(target FILE...) makes a header in the build tree for
# each picture file and adds it to target, e.g.
#
#   world/town_centre/art/street.ans      -> "world/town_centre/art/street.ans.h"
#                                            art::town_centre::kStreet
#   world/town_centre/art/map_sector_a.asc -> art::town_centre::kMapSectorAPlain
#   engine/art/not_available.ans          -> art::engine::kNotAvailable
#
# The namespace is the folder that holds art/; the name the file's words,
# with Plain behind it for the plain form (.asc). A constant array lands in
# read-only pages that every node shares. tools/embed_art.cmake writes the
# header (and drops an editor's SAUCE record).
set(ZOX_ART_GENERATED ${CMAKE_BINARY_DIR}/gen)

function(zox_art target)
  set(headers "")
  foreach(file IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
    get_filename_component(dir ${rel} DIRECTORY)
    get_filename_component(owner ${dir} DIRECTORY)
    get_filename_component(owner ${owner} NAME)
    get_filename_component(stem ${rel} NAME_WE)
    get_filename_component(ext ${rel} LAST_EXT)
    string(REGEX MATCHALL "[a-z0-9]+" words ${stem})
    set(name k)
    foreach(word IN LISTS words)
      string(SUBSTRING ${word} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${word} 1 -1 rest)
      string(APPEND name ${first}${rest})
    endforeach()
    if(ext STREQUAL ".asc")
      string(APPEND name Plain)
    endif()
    set(out ${ZOX_ART_GENERATED}/${rel}.h)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSPACE=art::${owner} -DNAME=${name}
              -P ${CMAKE_SOURCE_DIR}/tools/embed_art.cmake
      DEPENDS ${file} ${CMAKE_SOURCE_DIR}/tools/embed_art.cmake
      COMMENT "Picture ${rel}" VERBATIM)
    list(APPEND headers ${out})
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PUBLIC ${ZOX_ART_GENERATED})
endfunction()
