# Helpers that give every target of ours the same flags.
include(GoogleTest)

function(outpost_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wconversion -Wsign-conversion -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # GCC 12 reports std::string concatenation at -O3 as overlapping copies (GCC bug 105651).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# outpost_library(<folder> SOURCES ... [DEPS ...]) -> static library outpost_<folder>
function(outpost_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(outpost_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(outpost_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(outpost_${folder} PUBLIC ${ARG_DEPS})
  outpost_warnings(outpost_${folder})
endfunction()

# outpost_test(<name> SOURCES ... DEPS ... [ENVIRONMENT VAR=value ...]) -> GoogleTest executable,
# each test a CTest case (run with those variables set).
function(outpost_test name)
  if(OUTPOST_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  outpost_require_targets(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  outpost_warnings(${name})
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 240 ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 240)
  endif()
endfunction()

# outpost_fuzz(<name> SOURCE file DEPS ...): a libFuzzer target in fuzz builds; otherwise a
# CTest case that feeds it a fixed, seeded stream of random and mutated inputs under the
# sanitizers, so every run of the tests exercises the parsers too.
function(outpost_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS;SEEDS" ${ARGN})
  outpost_require_targets(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  outpost_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(OUTPOST_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} 20000)
    set_tests_properties(${name} PROPERTIES TIMEOUT 280)
  endif()
endfunction()

# outpost_bench(<name> SOURCES ... DEPS ...) -> Google Benchmark program bench/<name>
function(outpost_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  outpost_require_targets(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  outpost_warnings(${name})
endfunction()

# outpost_require_targets(<what> deps...): every dependency must be a target defined by now (our
# folders are added in dependency order, the packages found first), so a misspelt or misplaced
# name stops the configuration instead of turning into a bare linker flag.
function(outpost_require_targets what)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${what}: unknown dependency ${dep}")
    endif()
  endforeach()
endfunction()

# outpost_folder(<folder> DEPS ...): the static library outpost_<folder> from every .cpp of the
# calling folder. DEPS names exactly the folders its files include (tools/check-deps compares
# them) and the packages it uses.
function(outpost_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  outpost_require_targets(outpost_${folder} ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "src/${folder} has no sources")
  endif()
  outpost_library(${folder} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# outpost_folder_tests(<folder> DEPS ...): one GoogleTest program <folder>_tests from every
# *Test.cpp of the calling folder, and one fuzz target per fuzz_*.cpp.
function(outpost_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(deps outpost_test_support ${ARG_DEPS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(tests)
    outpost_test(${folder}_tests SOURCES ${tests} DEPS ${deps})
  endif()
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp)
  foreach(f IN LISTS fuzzers)
    get_filename_component(name ${f} NAME_WE)
    outpost_fuzz(${name} SOURCE ${f} DEPS ${deps})
  endforeach()
endfunction()

# outpost_test_jar(<test program> SOURCES ...): the Java classes a test program's tests run:
# its own, the engine's and the Android stand-ins, compiled by javac into one jar whose path
# the program reads as OUTPOST_TEST_JAR.
function(outpost_test_jar program)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  if(NOT TARGET ${program})
    return()  # a fuzz build has no test programs
  endif()
  set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all -Werror)
  add_jar(${program}_classes SOURCES ${OUTPOST_TEST_JAVA_SOURCES} ${ARG_SOURCES}
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_target_property(jar ${program}_classes JAR_FILE)
  add_dependencies(${program} ${program}_classes)
  target_compile_definitions(${program} PRIVATE OUTPOST_TEST_JAR="${jar}")
endfunction()
