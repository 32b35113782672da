# The first step of an install: stops it before anything is written when the program folder
# or the user's desktop folders cannot be used.
include("${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake")
suite_program_folder("${CMAKE_INSTALL_PREFIX}" suite_folder)
suite_desktop_folders(suite_applications suite_icons)
if(EXISTS "${suite_folder}" AND NOT IS_DIRECTORY "${suite_folder}")
  message(FATAL_ERROR "${suite_folder} is a file, not a folder: the programs cannot go there.")
endif()
