# Every third-party library comes from Debian packages (see scripts/deps.sh).
# The browser build (emscripten) takes its own, built by scripts/web_deps.sh.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(Threads REQUIRED)

# jemalloc is the allocator of the game and its benchmarks:
# its size classes keep objects of one kind (transforms, components) packed
# together, so a frame over many course copies misses the cache less. The
# sanitizer build keeps the C library's allocator, which ASan replaces.
option(SWELL_JEMALLOC "Link jemalloc as the allocator of the game and the benchmarks" ON)
add_library(swell_allocator INTERFACE)
if(SWELL_JEMALLOC)
  # The shared library, so that the benchmarks' counting operator new still
  # takes precedence over jemalloc's own.
  find_library(SWELL_JEMALLOC_SHARED NAMES jemalloc REQUIRED)
  target_link_libraries(swell_allocator INTERFACE ${SWELL_JEMALLOC_SHARED})
endif()

# Bullet ships variables only, with a relative include dir.
add_library(swell_bullet INTERFACE)
target_include_directories(swell_bullet SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR})
target_link_libraries(swell_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# What the engine libraries link, under names both builds define. SDL2 and its
# satellites and fontconfig are opened at run time here: their headers only.
add_library(swell_sdl INTERFACE)
target_include_directories(swell_sdl SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(swell_sdl_ttf INTERFACE)
target_include_directories(swell_sdl_ttf SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2_ttf::SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::FONTCONFIG,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(swell_sdl_mixer INTERFACE)
target_include_directories(swell_sdl_mixer SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
add_library(swell_gl INTERFACE)
target_link_libraries(swell_gl INTERFACE PkgConfig::EPOXY)
add_library(swell_stb INTERFACE)
target_link_libraries(swell_stb INTERFACE PkgConfig::STB)
add_library(swell_threads INTERFACE)
target_link_libraries(swell_threads INTERFACE Threads::Threads)

if(SWELL_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SWELL_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
