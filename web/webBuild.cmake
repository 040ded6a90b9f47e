# The browser build runs the ROM font, picture and icon converters at build time, so they are built for
# this machine with its own compiler, in a build folder of their own (native-tools/) configured
# from this tree with TOOLS_ONLY. It is configured once here, so that a clean clone builds; the
# native_tools target brings it up to date at every build, before anything runs the converters.
set(NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
set(native_cmake env -u CC -u CXX -u CFLAGS -u CXXFLAGS -u LDFLAGS ${CMAKE_COMMAND})
if(NOT EXISTS ${NATIVE_TOOLS_DIR}/build.ninja)
  execute_process(
    COMMAND ${native_cmake} -S ${CMAKE_SOURCE_DIR} -B ${NATIVE_TOOLS_DIR} -G Ninja
      -DTOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
    RESULT_VARIABLE native_configured
    OUTPUT_QUIET)
  if(NOT native_configured EQUAL 0)
    message(FATAL_ERROR "The build-time converters could not be configured in ${NATIVE_TOOLS_DIR}")
  endif()
endif()

add_custom_target(native_tools
  COMMAND ${native_cmake} --build ${NATIVE_TOOLS_DIR} --target fontconv picconv iconconv
  BYPRODUCTS ${NATIVE_TOOLS_DIR}/tools/fontconv ${NATIVE_TOOLS_DIR}/tools/picconv
    ${NATIVE_TOOLS_DIR}/tools/iconconv
  COMMENT "Building the build-time converters for this machine"
  VERBATIM)

foreach(tool fontconv picconv iconconv)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${NATIVE_TOOLS_DIR}/tools/${tool})
endforeach()

# The programs are built smaller rather than faster: the page loads them on every visit.
add_compile_options(-Os)

# The calls into the page that may suspend the program (host/web): its waits, and drive C's store
# (EM_ASYNC_JS functions, whose imports are named __asyncjs__<name>).
set(web_async_imports doshost_sleep)
foreach(call resolve read write remove move list room lock hold remove_unheld)
  string(APPEND web_async_imports ",__asyncjs__doshost_drive_${call}")
endforeach()

# web_program(target): links a program for the page, whose script (web/doshost.js) makes the
# Module it runs in. Asyncify lets the program's waits, and its calls to drive C's store in the
# page, give control back to the browser until the page has an answer; the runtime ends with the
# program so that the page learns its exit code. Asyncify must assume that every indirect call
# may wait, so it would also instrument the C and C++ libraries' stdio, allocation, strings,
# streams and locales, which call through pointers but never back into the program:
# asyncifyRemove.json leaves them out, a tenth of the WebAssembly.
function(web_program target)
  set(remove ${CMAKE_SOURCE_DIR}/web/asyncifyRemove.json)
  target_link_options(${target} PRIVATE -Os
    -sASYNCIFY -sASYNCIFY_IMPORTS=[${web_async_imports}] -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_REMOVE=@${remove}
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMALLOC=emmalloc
    -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency])
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${remove})
endfunction()
