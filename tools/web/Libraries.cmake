# The third-party libraries of the web page, found in the prefix that tools/web/libs.sh
# built (TESSAVEL_WEB_PREFIX), under the same target names as the desktop build's, so the
# engine's and the game's build files need nothing of their own for the web.
if(NOT TESSAVEL_WEB_PREFIX OR NOT EXISTS ${TESSAVEL_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "TESSAVEL_WEB_PREFIX must name the prefix that tools/web/libs.sh built (make web does this)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${TESSAVEL_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${TESSAVEL_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TESSAVEL_WEB_PREFIX})
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(simdjson REQUIRED CONFIG PATHS ${TESSAVEL_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
find_package(nlohmann_json 3.10 REQUIRED CONFIG PATHS ${TESSAVEL_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
find_package(glm REQUIRED CONFIG PATHS ${TESSAVEL_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH)
# The game reports bad input by exceptions (the drive protocol, the loaders): catch them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its compiler finds the coroutine types in std::experimental (engine/core/Coroutine.h) and
# says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
