# Helpers shared by every library, test and benchmark target.
add_library(swell_warnings INTERFACE)
target_compile_options(swell_warnings INTERFACE -Wall -Wextra)
# GCC 12 reports std::string copies as overlapping memcpy at -O2 (a known false positive).
target_compile_options(swell_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(SWELL_WERROR)
  target_compile_options(swell_warnings INTERFACE -Werror)
endif()

# swell_library(NAME SOURCES... [DEPS libs...]) : one static library per folder.
function(swell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE swell_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# swell_test(NAME SOURCES... DEPS libs...) : one GoogleTest executable, run by CTest.
function(swell_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} swell_test_support GTest::gtest_main swell_warnings)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SWELL_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

function(swell_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark swell_warnings
                                        swell_allocator)
  target_compile_definitions(${name} PRIVATE SWELL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
macro(swell_add_subfolders)
  file(GLOB _swell_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_dir ${_swell_dirs})
    if(IS_DIRECTORY ${_dir} AND EXISTS ${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endmacro()

# swell_layer(NAME DEPS ... [PRIVATE_DEPS ...]) : a game layer library from every .cpp under its folder.
function(swell_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  swell_library(${name} SOURCES ${_sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()
