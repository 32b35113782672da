# Helpers shared by every part of the suite.

# suite_add_test(NAME name SOURCES a.cpp ... LIBRARIES lib ... [XSERVER] [PRINTER])
# A Qt Test executable, registered with CTest and run on the offscreen platform, or with
# XSERVER on a private X server of its own (for the desktop clipboard and real windows).
# With PRINTER it runs with a printing system of its own whose default printer writes PDF
# files (cmake/run-with-printer); where that cannot be started, the test is reported as
# skipped, with the reason.
# Fixtures are found through SUITE_TEST_DATA, the tests/data folder beside the sources.
function(suite_add_test)
  cmake_parse_arguments(ARG "XSERVER;PRINTER" "NAME" "SOURCES;LIBRARIES" ${ARGN})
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
  add_test(NAME ${ARG_NAME} COMMAND ${command})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 600)
  if(ARG_PRINTER)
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
# Copies files a program ships (help texts) into the program folder when TARGET is built.
function(suite_ship_files)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    add_custom_command(TARGET ${ARG_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different
              ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${SUITE_PROGRAM_FOLDER}/${name})
  endforeach()
endfunction()
