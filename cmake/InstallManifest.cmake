# The last step of an install: lists every file this install wrote in the program folder's
# list of installed files, after removing what the previous install there wrote and this one
# no longer does (a file a program has stopped shipping).
include("${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake")

# A partial install (one component) lists only part of the files: keep the list as it is.
if(NOT CMAKE_INSTALL_COMPONENT)
  suite_program_folder("${CMAKE_INSTALL_PREFIX}" suite_folder)
  set(suite_destdir "$ENV{DESTDIR}")
  set(suite_installed "")
  foreach(suite_path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(suite_destdir)
      string(LENGTH "${suite_destdir}" suite_length)
      string(SUBSTRING "${suite_path}" ${suite_length} -1 suite_path)
    endif()
    cmake_path(SET suite_path NORMALIZE "${suite_path}")
    list(APPEND suite_installed "${suite_path}")
  endforeach()
  list(REMOVE_DUPLICATES suite_installed)

  set(suite_manifest "${suite_destdir}${suite_folder}/${SUITE_MANIFEST_NAME}")
  if(NOT suite_destdir AND EXISTS "${suite_manifest}")
    file(STRINGS "${suite_manifest}" suite_previous ENCODING UTF-8)
    if(suite_installed)
      list(REMOVE_ITEM suite_previous ${suite_installed})
    endif()
    suite_remove_installed("${suite_folder}" "${suite_previous}")
  endif()
  list(JOIN suite_installed "\n" suite_text)
  file(WRITE "${suite_manifest}" "${suite_text}\n")
  message(STATUS "Installed files listed in: ${suite_manifest}")
endif()
