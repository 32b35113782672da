# The installed suite on the user's desktop: menu entries and icons, and the list of installed
# files kept in the program folder, by which an uninstall, or the next install, removes exactly
# what an install wrote and never the user's data files beside the programs.
# Used while installing (cmake --install) and by the uninstall script (cmake -P).

set(SUITE_MANIFEST_NAME ".installed-files")

# The installed program folder: the install prefix as an absolute path without a trailing "/".
function(suite_program_folder prefix out)
  if(NOT IS_ABSOLUTE "${prefix}")
    message(FATAL_ERROR "The program folder must be an absolute path: '${prefix}'.")
  endif()
  # A line break cannot stand in a menu entry; a "%" in the program's path makes GLib's
  # launchers refuse the entry (they look for the program before reading "%%" as "%");
  # semicolons and square brackets would split or join the lists of installed files.
  if(prefix MATCHES "[];[%\n\r\t]")
    message(FATAL_ERROR "The programs cannot be installed in a folder whose path holds a "
                        "percent sign, a semicolon, a square bracket or a line break: "
                        "'${prefix}'.")
  endif()
  cmake_path(SET folder NORMALIZE "${prefix}")
  string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The user's folders for menu entries and for icons: under XDG_DATA_HOME, or ~/.local/share.
function(suite_desktop_folders applications icons)
  set(datahome "$ENV{XDG_DATA_HOME}")
  if(NOT IS_ABSOLUTE "${datahome}")
    if("$ENV{HOME}" STREQUAL "")
      message(FATAL_ERROR "Neither XDG_DATA_HOME nor HOME is set: there is no place for the "
                          "menu entries.")
    endif()
    set(datahome "$ENV{HOME}/.local/share")
  endif()
  set(${applications} "${datahome}/applications" PARENT_SCOPE)
  set(${icons} "${datahome}/icons/hicolor/scalable/apps" PARENT_SCOPE)
endfunction()

# A text as the string value of a desktop entry: backslashes are doubled.
function(suite_entry_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A program path (never holding "%", see suite_program_folder) as the command of an Exec line.
# A path holding a character that the command line reserves is quoted whole, with ", `, $ and \
# escaped inside the quotes; then the string escape doubles every backslash.
function(suite_entry_exec path out)
  set(reserved " \t\"'\\><~|&$*?#()`")
  string(LENGTH "${reserved}" count)
  set(quote FALSE)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${reserved}" ${i} 1 c)
    string(FIND "${path}" "${c}" at)
    if(at GREATER_EQUAL 0)
      set(quote TRUE)
    endif()
  endforeach()
  set(command "${path}")
  if(quote)
    string(REPLACE "\\" "\\\\" command "${command}")
    string(REPLACE "\"" "\\\"" command "${command}")
    string(REPLACE "`" "\\`" command "${command}")
    string(REPLACE "$" "\\$" command "${command}")
    set(command "\"${command}\"")
  endif()
  suite_entry_string("${command}" command)
  set(${out} "${command}" PARENT_SCOPE)
endfunction()

# Writes the menu entry of program, installed in the program folder prefix, from its template
# into folder work; out receives the file's path.
function(suite_write_entry program prefix template work out)
  suite_program_folder("${prefix}" folder)
  suite_entry_exec("${folder}/${program}" SUITE_EXEC)
  suite_entry_string("${folder}/${program}" SUITE_TRYEXEC)
  set(SUITE_ICON "household-${program}")
  set(entry "${work}/household-${program}.desktop")
  configure_file("${template}" "${entry}" @ONLY)
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

# Removes one installed file, only when it is what an install into folder wrote: a file inside
# the folder, a menu entry that starts a program of this folder, or an icon that no remaining
# menu entry uses. Anything else in the list is left alone.
function(suite_remove_one folder path)
  cmake_path(SET normal NORMALIZE "${path}")
  if(NOT IS_ABSOLUTE "${path}" OR NOT normal STREQUAL path)
    message(STATUS "Left alone (not a file an install writes): ${path}")
    return()
  endif()
  if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
    return()
  endif()
  if(IS_DIRECTORY "${path}")
    message(STATUS "Left alone (a folder): ${path}")
    return()
  endif()
  if(path MATCHES "^(.+)/applications/household-([a-z]+)\\.desktop$")
    set(program "${CMAKE_MATCH_2}")
    file(STRINGS "${path}" tryexec REGEX "^TryExec=" ENCODING UTF-8)
    suite_entry_string("${folder}/${program}" expected)
    if(NOT tryexec STREQUAL "TryExec=${expected}")
      message(STATUS "Kept (it starts the programs of another folder): ${path}")
      return()
    endif()
  elseif(path MATCHES "^(.+)/icons/hicolor/scalable/apps/household-([a-z]+)\\.svg$")
    if(EXISTS "${CMAKE_MATCH_1}/applications/household-${CMAKE_MATCH_2}.desktop")
      message(STATUS "Kept (a menu entry still uses it): ${path}")
      return()
    endif()
  else()
    string(FIND "${path}" "${folder}/" at)
    if(NOT at EQUAL 0)
      message(STATUS "Left alone (outside ${folder}): ${path}")
      return()
    endif()
  endif()
  file(REMOVE "${path}")
  message(STATUS "Removed: ${path}")
endfunction()

# Removes the listed installed files of folder: menu entries before icons, so that an icon
# goes with the last entry that uses it.
function(suite_remove_installed folder paths)
  set(icons "")
  foreach(path IN LISTS paths)
    if(path MATCHES "\\.svg$")
      list(APPEND icons "${path}")
    else()
      suite_remove_one("${folder}" "${path}")
    endif()
  endforeach()
  foreach(path IN LISTS icons)
    suite_remove_one("${folder}" "${path}")
  endforeach()
endfunction()
