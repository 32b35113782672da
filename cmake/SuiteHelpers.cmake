# Helpers shared by every part of the suite.

# suite_add_test(NAME name SOURCES a.cpp ... LIBRARIES lib ... [XSERVER])
# A Qt Test executable, registered with CTest and run on the offscreen platform, or with
# XSERVER on a private X server of its own (for the desktop clipboard and real windows).
# Fixtures are found through SUITE_TEST_DATA, the tests/data folder beside the sources.
function(suite_add_test)
  cmake_parse_arguments(ARG "XSERVER" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} shared_testsupport Qt6::Test)
  target_compile_definitions(${ARG_NAME} PRIVATE
    SUITE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_target_properties(${ARG_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_XSERVER)
    add_test(NAME ${ARG_NAME}
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-on-xserver $<TARGET_FILE:${ARG_NAME}>)
    set(platform xcb)
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set(platform offscreen)
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 600)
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
