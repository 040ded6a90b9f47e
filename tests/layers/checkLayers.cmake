# Checks that every source folder includes only its own headers and those of the folders below it.
# Run as: cmake -DSOURCE_DIR=<tree> [-DEXTRA=<folder>:<file>] -P checkLayers.cmake
# EXTRA names one more file to check as if it lay in that folder (the test of this check uses it).
#
# Each entry: a folder, then the folders its sources may include, separated by commas. A
# program's main.cpp, and host/programBackend.h, which only they include, may also include the
# window back end (or the browser's), which only the program links. The
# host is one layer made of a folder per part of the machine: "host" allows each of them (but not
# the window back end), and the parts include each other as they need. The toolkits see the host
# only through the services it hands them (host/HostServices.h): Host.h is not theirs.
set(layers
  "host|host"
  "host/access|host"
  "host/backends|host"
  "host/dos|host"
  "host/keyboard|host"
  "host/mouse|host"
  "host/png|host"
  "host/printer|host"
  "host/script|host"
  "host/speaker|host"
  "host/timer|host"
  "host/video|host"
  "host/sdl|host/sdl,host"
  "host/web|host/web,host"
  "gfx|gfx,host"
  "toolkit/common|toolkit/common,gfx,host"
  "toolkit/core|toolkit/core,toolkit/common,gfx,host"
  "toolkit/controls|toolkit/controls,toolkit/core,toolkit/common,gfx,host"
  "survey|survey,toolkit/controls,toolkit/core,toolkit/common,gfx,host"
  "promptkit|promptkit,toolkit/common,gfx,host"
  "promptbuilder/model|promptbuilder/model,host"
  "promptbuilder/texts|promptbuilder/texts,promptbuilder/model,toolkit/common"
  "promptbuilder/screens|promptbuilder/screens,promptbuilder/texts,promptbuilder/model,promptkit,toolkit/common,gfx,host"
  "promptbuilder|promptbuilder,promptbuilder/screens,promptbuilder/texts,promptbuilder/model,promptkit,toolkit/common,gfx,host")

set(servicesOnly toolkit/common toolkit/core toolkit/controls promptkit)

# check_file(folder allowed file): reports each include of file that no allowed folder holds.
function(check_file folder allowed file)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(fileName ${file} NAME)
  if(fileName STREQUAL "main.cpp" OR (folder STREQUAL "host" AND fileName STREQUAL "programBackend.h"))
    list(APPEND allowed host/sdl host/web)
  endif()
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    get_filename_component(includedFolder ${included} DIRECTORY)
    if(includedFolder MATCHES "^host/" AND NOT includedFolder MATCHES "^host/(sdl|web)$")
      set(includedFolder host)
    endif()
    list(FIND allowed "${includedFolder}" at)
    list(FIND servicesOnly "${folder}" servicesOnlyAt)
    if(included STREQUAL "host/Host.h" AND NOT servicesOnlyAt EQUAL -1)
      set(at -1)
    endif()
    if(at EQUAL -1)
      set(faults "${faults}${file}: includes ${included}, which ${folder} may not use\n"
        PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(faults "")
foreach(entry ${layers})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "no sources in ${SOURCE_DIR}/${folder}")
  endif()
  if(DEFINED EXTRA)
    string(REPLACE ":" ";" extra "${EXTRA}")
    list(GET extra 0 extraFolder)
    list(GET extra 1 extraFile)
    if(extraFolder STREQUAL folder)
      list(APPEND files ${extraFile})
    endif()
  endif()
  foreach(file ${files})
    check_file(${folder} "${allowed}" ${file})
  endforeach()
endforeach()

if(faults)
  # Printed as they stand: an error message would be wrapped and indented.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes that point up a layer (above).")
endif()
