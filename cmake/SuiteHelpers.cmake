# Helpers shared by every part of the suite.

# suite_add_test(NAME name SOURCES a.cpp ... LIBRARIES lib ... [XSERVER] [PRINTER] [OFFLINE])
# A Qt Test executable, registered with CTest and run on the offscreen platform, or with
# XSERVER on a private X server of its own (for the desktop clipboard and real windows).
# With PRINTER it runs with a printing system of its own whose default printer writes PDF
# files (cmake/run-with-printer); where that cannot be started, the test is reported as
# skipped, with the reason. With OFFLINE it runs in a network of its own with nothing but
# 127.0.0.1 (cmake/run-offline), for tests that start sync engines; skipped, with the reason,
# where that cannot be made. With SESSIONBUS it runs on a D-Bus session bus of its own
# (cmake/run-on-session-bus), skipped likewise where there is none.
# Fixtures are found through SUITE_TEST_DATA, the tests/data folder beside the sources.
function(suite_add_test)
  cmake_parse_arguments(ARG "XSERVER;PRINTER;OFFLINE;SESSIONBUS" "NAME" "SOURCES;LIBRARIES"
                        ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} shared_testsupport Qt6::Test)
  target_compile_definitions(${ARG_NAME} PRIVATE
    SUITE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(command $<TARGET_FILE:${ARG_NAME}>)
  set(platform offscreen)
  if(ARG_XSERVER)
    set(command ${PROJECT_SOURCE_DIR}/cmake/run-on-xserver ${command})
    set(platform xcb)
  endif()
  if(ARG_PRINTER)
    set(command ${PROJECT_SOURCE_DIR}/cmake/run-with-printer ${command})
  endif()
  if(ARG_OFFLINE)
    set(command ${PROJECT_SOURCE_DIR}/cmake/run-offline ${command})
  endif()
  if(ARG_SESSIONBUS)
    set(command ${PROJECT_SOURCE_DIR}/cmake/run-on-session-bus ${command})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 600)
  if(ARG_PRINTER OR ARG_OFFLINE OR ARG_SESSIONBUS)
    set_tests_properties(${ARG_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()

# suite_add_benchmark(NAME name SOURCES a.cpp ... LIBRARIES lib ...)
# A benchmark program, built in build/bench; it is run by hand in a Release build.
function(suite_add_benchmark)
  if(NOT SUITE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} shared_benchsupport Qt6::Test)
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# suite_ship_files(TARGET target FILES path ...)
# Copies files a program ships (help texts) into the program folder when TARGET is built, and
# installs them into the installed program folder.
function(suite_ship_files)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    add_custom_command(TARGET ${ARG_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
              ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${SUITE_PROGRAM_FOLDER}/${name})
    install(FILES ${file} DESTINATION .)
  endforeach()
endfunction()

# suite_add_fuzz_target(NAME name SOURCES a.cpp ... LIBRARIES lib ... INPUTS path ...)
# A reader fed raw bytes (the sources define LLVMFuzzerTestOneInput). INPUTS are its seeds:
# fixture files or folders of them. Inputs that once crashed it are kept in the folder
# tests/data/crashers/<name> beside the fuzz folder.
# With SUITE_FUZZ (clang) it is a libFuzzer program in build/fuzz, built by the target
# "fuzzers", with a list of its inputs (name.inputs) for scripts/fuzz. Otherwise a test
# replays every seed and every kept crasher through the same code.
function(suite_add_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;INPUTS" ${ARGN})
  get_filename_component(crashers
    ${CMAKE_CURRENT_SOURCE_DIR}/../tests/data/crashers/${ARG_NAME} ABSOLUTE)
  set(inputs)
  foreach(input IN LISTS ARG_INPUTS)
    get_filename_component(path ${input} ABSOLUTE)
    list(APPEND inputs ${path})
  endforeach()
  if(SUITE_FUZZ)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} shared_fuzzsupport)
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
                          AUTOMOC OFF)
    add_dependencies(fuzzers ${ARG_NAME})
    list(JOIN inputs "\n" lines)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${ARG_NAME}.inputs "${lines}\n")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${ARG_NAME}.crashers "${crashers}\n")
  else()
    set(replay replay_${ARG_NAME})
    add_executable(${replay} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/shared/fuzz/replay.cpp)
    target_link_libraries(${replay} PRIVATE ${ARG_LIBRARIES} shared_fuzzsupport)
    set_target_properties(${replay} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                          AUTOMOC OFF)
    add_test(NAME ${replay} COMMAND ${replay} ${inputs} ${crashers})
    set_tests_properties(${replay} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 600)
  endif()
endfunction()

# suite_add_program(NAME name SOURCES main.cpp LIBRARY name_ui
#                   ICON resources/name.svg ENTRY resources/name.desktop.in)
# One of the suite's programs: the executable, linked with its window library LIBRARY, built by
# the target "programs" and installed into the program folder; its icon (SVG), compiled into
# LIBRARY as ":/icons/<name>.svg" for its windows (and its tests) and installed into the user's
# icon theme; its desktop menu entry, written when installing, with the installed program in
# place of @SUITE_EXEC@ and @SUITE_TRYEXEC@ and the icon's name in place of @SUITE_ICON@.
function(suite_add_program)
  cmake_parse_arguments(ARG "" "NAME;LIBRARY;ICON;ENTRY" "SOURCES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARY})
  add_dependencies(programs ${ARG_NAME})

  get_filename_component(iconfolder ${ARG_ICON} DIRECTORY)
  qt_add_resources(${ARG_LIBRARY} ${ARG_NAME}_icon PREFIX /icons BASE ${iconfolder}
                   FILES ${ARG_ICON})

  install(TARGETS ${ARG_NAME} RUNTIME DESTINATION .)
  set(SUITE_PROGRAM ${ARG_NAME})
  set(SUITE_ICON ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ICON})
  set(SUITE_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ENTRY})
  set(SUITE_ENTRY_WORK ${CMAKE_CURRENT_BINARY_DIR})
  set(SUITE_DESKTOP_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/DesktopFiles.cmake)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/InstallEntry.cmake.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-installentry.cmake @ONLY)
  install(SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-installentry.cmake)
endfunction()
