# Shared build rules: warnings, sanitizers and the one-library-per-folder helper.

function(skarnival_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(SKARNIVAL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(SKARNIVAL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SKARNIVAL_FUZZ)
  # Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  # clang refuses eight-lane vectors passed without AVX (g++ only notes it); fuzzing runs on this machine.
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -mavx2 -mfma)
  add_link_options(-fsanitize=address)
endif()

# skarnival_library(<target> [DEPS <targets...>])
# Builds every .cpp of the calling folder (recursively) into one static library.
# Includes are written from the project root: #include "engine/core/GameObject.h".
function(skarnival_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  skarnival_options(${target})
endfunction()

# skarnival_test(<target> DEPS <targets...>)
# One GoogleTest binary from every .cpp of the calling test folder.
function(skarnival_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE SKARNIVAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  skarnival_options(${target})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
