# Every third-party library comes from Debian packages (see scripts/deps.sh).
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

if(SWELL_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SWELL_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
