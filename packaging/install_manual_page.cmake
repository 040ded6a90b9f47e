# Installs a manual page finished for the prefix it is installed under (CMAKE_INSTALL_PREFIX at
# install time: /usr in the packages, whatever --prefix says otherwise), so that the folders it
# names are the ones the installed program reads. Run by the install rules with page_template (the
# page with @PROGRAM_FOLDER@ and @DATA_FOLDER@ left), page_folder, program_folder and data_folder
# (the GNU install directories, relative to the prefix or absolute).

foreach(folder program_folder data_folder page_folder)
  if(NOT IS_ABSOLUTE "${${folder}}")
    set(${folder} "${CMAKE_INSTALL_PREFIX}/${${folder}}")
  endif()
endforeach()
set(PROGRAM_FOLDER "${program_folder}")
set(DATA_FOLDER "${data_folder}")
string(REGEX REPLACE "\\.in$" "" page "${page_template}")
configure_file("${page_template}" "${page}" @ONLY)
# Debian keeps manual pages compressed, without a time stamp.
execute_process(COMMAND gzip -9nf -k "${page}" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${page}.gz" DESTINATION "${page_folder}")
