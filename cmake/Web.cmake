# The browser build's libraries (emscripten, WebAssembly, no threads), built
# from Debian's sources at the desktop's versions by scripts/web_deps.sh into
# build/web-deps/prefix, which the `web` preset puts on CMAKE_PREFIX_PATH.
# Everything is linked statically: the engine binds SDL and its satellites to
# the linked functions instead of opening them (platform/core/shared_library.h).

# The asset loaders catch the JSON library's parse errors to report a broken
# file; emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

find_path(SWELL_WEB_BULLET_INCLUDE btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_path(SWELL_WEB_STB_INCLUDE stb_image.h PATH_SUFFIXES stb REQUIRED)
foreach(lib BulletDynamics BulletCollision LinearMath stb)
  find_library(SWELL_WEB_${lib} NAMES ${lib} REQUIRED)
endforeach()

add_library(swell_sdl INTERFACE)
target_link_libraries(swell_sdl INTERFACE SDL2::SDL2-static)
add_library(swell_sdl_ttf INTERFACE)
target_link_libraries(swell_sdl_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
add_library(swell_sdl_mixer INTERFACE)
target_link_libraries(swell_sdl_mixer INTERFACE SDL2_mixer::SDL2_mixer-static)
# WebGL2 (OpenGL ES 3.0) from emscripten's own GL library.
add_library(swell_gl INTERFACE)
target_link_options(swell_gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(swell_stb INTERFACE)
target_include_directories(swell_stb SYSTEM INTERFACE ${SWELL_WEB_STB_INCLUDE})
target_link_libraries(swell_stb INTERFACE ${SWELL_WEB_stb})
# No threads in the browser build: the page then needs no cross-origin isolation.
add_library(swell_threads INTERFACE)
add_library(swell_allocator INTERFACE)

add_library(swell_bullet INTERFACE)
target_include_directories(swell_bullet SYSTEM INTERFACE ${SWELL_WEB_BULLET_INCLUDE})
target_link_libraries(swell_bullet INTERFACE
  ${SWELL_WEB_BulletDynamics} ${SWELL_WEB_BulletCollision} ${SWELL_WEB_LinearMath})

# The page's font files (fonts/DejaVuSans*.ttf and their licence).
set(SWELL_WEB_FONTS_DIR ${CMAKE_PREFIX_PATH}/share/fonts CACHE PATH "Font files of the page")
