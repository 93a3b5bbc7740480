# Installs the systemd units of docs/systemd for the installed programs
# (run at install time, when CMAKE_INSTALL_PREFIX is the final prefix):
# each program's path becomes the installed one, the installation's folder
# ZOX_STATE_DIR, and the comment lines that tell how to copy the unit by
# hand are left out.
# Made in a folder of their own for each destination, so that installs to
# two places at once (the package's and a sysop's) never mix them.
string(MD5 where "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(ZOX_UNIT_OUT ${ZOX_UNIT_OUT}/${where})
file(MAKE_DIRECTORY ${ZOX_UNIT_OUT})
set(made "")
foreach(unit IN LISTS ZOX_UNITS)
  file(READ ${unit} text)
  # The programs first, marked, so that a prefix or state folder that
  # itself holds /opt/zoxzub is not replaced again.
  foreach(entry IN LISTS ZOX_UNIT_PROGRAMS)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 program)
    string(REPLACE "/opt/zoxzub/${program} " "<program ${program}> " text "${text}")
  endforeach()
  string(REPLACE "/opt/zoxzub" "${ZOX_STATE_DIR}" text "${text}")
  foreach(entry IN LISTS ZOX_UNIT_PROGRAMS)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 program)
    list(GET entry 1 dir)
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CMAKE_INSTALL_PREFIX}/${dir})
    endif()
    string(REPLACE "<program ${program}>" "${dir}/${program}" text "${text}")
  endforeach()
  string(REGEX REPLACE "\n#   [^\n]*" "" text "${text}")
  get_filename_component(name ${unit} NAME)
  file(WRITE ${ZOX_UNIT_OUT}/${name} "${text}")
  list(APPEND made ${ZOX_UNIT_OUT}/${name})
endforeach()
set(dest ${ZOX_UNIT_DIR})
if(NOT IS_ABSOLUTE ${dest})
  set(dest ${CMAKE_INSTALL_PREFIX}/${dest})
endif()
file(INSTALL DESTINATION ${dest} TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${made})
