# Removes what an install put into the program folder FOLDER and onto the user's desktop: the
# programs, the files they ship, the menu entries and the icons. The user's data files beside
# the programs stay; the folder goes only when nothing is left in it.
# Usage: cmake -DFOLDER=/absolute/folder -P cmake/Uninstall.cmake
include("${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake")

suite_program_folder("${FOLDER}" folder)
set(manifest "${folder}/${SUITE_MANIFEST_NAME}")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "The suite is not installed in ${folder}: it holds no list of installed "
                      "files (${SUITE_MANIFEST_NAME}). Nothing was removed.")
endif()
file(STRINGS "${manifest}" installed ENCODING UTF-8)
suite_remove_installed("${folder}" "${installed}")
file(REMOVE "${manifest}")
execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
if(kept)
  message(STATUS "Kept ${folder} with the data files in it.")
else()
  message(STATUS "Removed the empty folder ${folder}.")
endif()
