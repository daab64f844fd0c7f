#!/usr/bin/env bash
# Builds the third-party libraries of the web page (SDL2, SDL2_ttf, SDL2_mixer with Ogg
# Vorbis, libjpeg-turbo, libwebp's decoder, libexif, FreeType, libspng, zlib, simdjson,
# stb_image_resize) for WebAssembly with Debian's emscripten,
# from Debian's own source packages, at exactly the versions the desktop build links.
# Emscripten's "ports" would download them at build time from elsewhere; this way the page
# is built from the same sources as the desktop game.
#
#   tools/web/libs.sh PREFIX-FILE
#
# Writes the path of the installed prefix (include/, lib/, lib/pkgconfig/, lib/cmake/)
# into PREFIX-FILE. The prefix is cached under $XDG_CACHE_HOME/tessavel/web-libs (default
# ~/.cache), keyed by the library versions, the emscripten version and this script, so a
# second build reuses it. Only the parts the page uses are built, in Release, without
# tests, examples or tools of their own.
#
# The source packages are fetched with `apt-get source` through a temporary sources list
# (deb-src twins of the machine's own deb entries) and temporary package lists, passed as
# apt options: the machine's package configuration is never changed.
set -euo pipefail

out=${1:?usage: tools/web/libs.sh PREFIX-FILE}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source package and version of each library, as the desktop build has it installed.
declare -A from=(
  [libsdl2]=libsdl2-dev [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-mixer]=libsdl2-mixer-dev
  [freetype]=libfreetype-dev [zlib]=zlib1g-dev [libspng]=libspng-dev [simdjson]=libsimdjson-dev
  [libogg]=libogg-dev [libvorbis]=libvorbis-dev
  [libjpeg-turbo]=libjpeg62-turbo-dev [libwebp]=libwebp-dev [libexif]=libexif-dev
)
declare -A version=()
for src in "${!from[@]}"; do
  v=$(dpkg-query -W -f='${source:Version}' "${from[$src]}" 2>/dev/null || true)
  [ -n "$v" ] || { echo "libs.sh: ${from[$src]} is not installed (run tools/deps.sh)" >&2; exit 1; }
  version[$src]=$v
done
# stb_image_resize is one header: the desktop's own (libstb-dev), compiled below.
stbver=$(dpkg-query -W -f='${source:Version}' libstb-dev 2>/dev/null || true)
[ -n "$stbver" ] || { echo "libs.sh: libstb-dev is not installed (run tools/deps.sh)" >&2; exit 1; }

emver=$(emcc --version | sed -n 1p | sed 's/.* \([0-9][0-9.]*\).*/\1/')
key=$( { for src in $(printf '%s\n' "${!version[@]}" | sort); do echo "$src=${version[$src]}"; done
         echo "libstb=$stbver"; echo "emcc=$emver"; cat "$0"; } | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}
case $cache in /*) ;; *) cache=$HOME/.cache ;; esac
root=$cache/tessavel/web-libs/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix" > "$out"
  exit 0
fi

echo "web libraries: building into $root (first time only)" >&2
start=$(date +%s)
rm -rf "$root"
mkdir -p "$root/src" "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake"

# Fetch and unpack (with Debian's patches) every source package.
apt=$root/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
: > "$apt/sources.list"
[ -f /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$apt/sources.list"
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/parts/$(basename "$f")"
done
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -qq)
apt-get "${aptopts[@]}" update
wanted=()
for src in "${!version[@]}"; do wanted+=("$src=${version[$src]}"); done
(cd "$root/src" && apt-get "${aptopts[@]}" source --download-only "${wanted[@]}" 2>&1 | grep -v -i 'notice\|git clone\|salsa\|to retrieve\|please use' >&2 || true)
for dsc in "$root"/src/*.dsc; do
  (cd "$root/src" && dpkg-source -x --no-check "$(basename "$dsc")" >/dev/null)
done
srcdir() { local d; d=$(find "$root/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sed -n 1p); [ -n "$d" ] || { echo "libs.sh: no source of $1" >&2; exit 1; }; echo "$d"; }

cflags="-O2"
cmake_common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
              -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG")
cmake_build() { # NAME SOURCE [options...]
  local name=$1 source=$2; shift 2
  emcmake cmake -S "$source" -B "$root/build/$name" "${cmake_common[@]}" "$@" >"$root/build-$name.log" 2>&1 ||
    { tail -30 "$root/build-$name.log" >&2; exit 1; }
  cmake --build "$root/build/$name" -j "$jobs" >>"$root/build-$name.log" 2>&1 &&
    cmake --install "$root/build/$name" >>"$root/build-$name.log" 2>&1 ||
    { tail -30 "$root/build-$name.log" >&2; exit 1; }
}
pcfile() { # NAME VERSION LIBS [REQUIRES] [CFLAGS]
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for the web
Version: $2
Requires: ${4:-}
Cflags: -I\${prefix}/include ${5:-}
Libs: -L\${prefix}/lib $3
EOF
}

# zlib and libspng: a handful of C files each, compiled directly.
z=$(srcdir zlib)
mkdir -p "$root/build/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$z/$c.c" -o "$root/build/zlib/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$root"/build/zlib/*.o
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
pcfile zlib "${version[zlib]}" -lz

s=$(srcdir libspng)
emcc $cflags -DSPNG_STATIC -I"$prefix/include" -c "$s/spng/spng.c" -o "$root/build/spng.o"
emar rcs "$prefix/lib/libspng.a" "$root/build/spng.o"
cp "$s/spng/spng.h" "$prefix/include/"
pcfile spng "${version[libspng]}" "-lspng -lz" "" "-DSPNG_STATIC"

# Ogg Vorbis for SDL2_mixer's music (Debian's SDL2_mixer source leaves out its bundled decoder).
# Compiled directly: their CMake probes of type sizes do not work under emscripten.
o=$(srcdir libogg)
mkdir -p "$prefix/include/ogg" "$root/build/ogg" "$root/build/vorbis"
cp "$o/include/ogg/ogg.h" "$o/include/ogg/os_types.h" "$prefix/include/ogg/"
cat > "$prefix/include/ogg/config_types.h" <<'EOF2'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF2
for c in bitwise framing; do emcc $cflags -I"$prefix/include" -c "$o/src/$c.c" -o "$root/build/ogg/$c.o"; done
emar rcs "$prefix/lib/libogg.a" "$root"/build/ogg/*.o
v=$(srcdir libvorbis)
for c in mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0 registry codebook sharedbook lookup bitrate vorbisfile; do
  emcc $cflags -I"$prefix/include" -I"$v/include" -I"$v/lib" -c "$v/lib/$c.c" -o "$root/build/vorbis/$c.o"
done
emar rcs "$prefix/lib/libvorbis.a" "$root"/build/vorbis/*.o
cp -r "$v/include/vorbis" "$prefix/include/"

# FreeType without the optional libraries (the game's one font is a plain TrueType file),
# on the zlib above rather than a second copy of its own.
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# SDL2: its sources compiled directly against its own emscripten configuration
# (SDL_config.h picks SDL_config_emscripten.h), as emscripten itself builds it. Its CMake
# configure step would spend minutes probing the compiler. The folders: SDL's core, and the
# emscripten, dummy and generic back ends that configuration enables.
l=$(srcdir libsdl2)
mkdir -p "$root/build/sdl2" "$prefix/include/SDL2"
for d in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file filesystem/emscripten \
         haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm loadso/dlopen locale \
         locale/emscripten misc misc/emscripten power power/emscripten render render/software render/opengles2 \
         sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb; do
  for c in "$l/src/$d"/*.c; do echo "$c"; done
done | xargs -P "$jobs" -I{} sh -c 'o="$1/$(echo "$2" | sed "s|.*/src/||; s|^\./||; s|/|_|g").o"; emcc $3 -DNDEBUG -w -I"$4/include" -c "$2" -o "$o"' \
  sh "$root/build/sdl2" {} "$cflags" "$l"
emar rcs "$prefix/lib/libSDL2.a" "$root"/build/sdl2/*.o
cp "$l"/include/*.h "$prefix/include/SDL2/"
# SDL2_ttf is one C file; without HarfBuzz (the game lays out plain left-to-right text).
t=$(srcdir libsdl2-ttf)
emcc $cflags -DTTF_USE_HARFBUZZ=0 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -c "$t/SDL_ttf.c" -o "$root/build/SDL_ttf.o"
emar rcs "$prefix/lib/libSDL2_ttf.a" "$root/build/SDL_ttf.o"
cp "$t/SDL_ttf.h" "$prefix/include/SDL2/"
# SDL2_mixer with WAV and Ogg Vorbis (through libvorbisfile) only: what the game's sounds are.
m=$(srcdir libsdl2-mixer)
mkdir -p "$root/build/mixer"
for c in "$m"/src/*.c "$m"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg,mp3utils}.c; do
  emcc $cflags -DNDEBUG -DMUSIC_WAV -DMUSIC_OGG -I"$prefix/include/SDL2" -I"$prefix/include" -I"$m/include" -I"$m/src" \
    -I"$m/src/codecs" -c "$c" -o "$root/build/mixer/$(basename "$c" .c).o"
done
emar rcs "$prefix/lib/libSDL2_mixer.a" "$root"/build/mixer/*.o
cp "$m/include/SDL_mixer.h" "$prefix/include/SDL2/"

# The picture decoders of My pictures, built for size: they run once per picture added.
# WebP: its decoder alone, the list of sources its own makefile gives for libwebpdecoder.
small="-Os"
w=$(srcdir libwebp)
mkdir -p "$root/build/webp" "$prefix/include/webp"
make -s -C "$w" -f makefile.unix --eval 'tessavel-decoder: ; @echo $(LIBWEBPDECODER_OBJS)' tessavel-decoder |
  tr ' ' '\n' | sed -n 's|\.o$|.c|p' |
  xargs -P "$jobs" -I{} sh -c 'emcc $3 -DNDEBUG -I"$2" -I"$2/src" -c "$2/$1" -o "$4/$(echo "$1" | tr / _ | sed "s|\.c$|.o|")"' \
    sh {} "$w" "$small" "$root/build/webp"
emar rcs "$prefix/lib/libwebp.a" "$root"/build/webp/*.o
cp "$w/src/webp/decode.h" "$w/src/webp/types.h" "$prefix/include/webp/"
pcfile libwebp "${version[libwebp]}" -lwebp
# libexif, maker notes included (its reader calls them); its configure only writes these two.
# Without the tags' long descriptions (NO_VERBOSE_TAG_DATA): the game reads the orientation
# only, and they are a tenth of the page's first download.
x=$(srcdir libexif)
mkdir -p "$root/build/exif/libexif" "$prefix/include/libexif"
echo '#define GETTEXT_PACKAGE "libexif-12"' > "$root/build/exif/config.h"
echo '#include <stdint.h>' > "$root/build/exif/libexif/_stdint.h"
find "$x/libexif" -name '*.c' |
  xargs -P "$jobs" -I{} sh -c 'emcc $2 -DNDEBUG -DNO_VERBOSE_TAG_DATA -w -I"$3" -I"$4" -c "$1" -o "$3/$(basename "$1" .c).o"' \
    sh {} "$small" "$root/build/exif" "$x"
emar rcs "$prefix/lib/libexif.a" "$root"/build/exif/*.o
cp "$x"/libexif/*.h "$root/build/exif/libexif/_stdint.h" "$prefix/include/libexif/"
pcfile libexif "${version[libexif]}" -lexif
# libjpeg-turbo: its library alone, through its own CMake (which writes its configuration
# headers), in C (its SIMD code is for native processors).
jt=$(srcdir libjpeg-turbo)
emcmake cmake -S "$jt" -B "$root/build/jpeg" "${cmake_common[@]}" -DCMAKE_C_FLAGS_RELEASE="$small -DNDEBUG" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >"$root/build-jpeg.log" 2>&1 ||
  { tail -30 "$root/build-jpeg.log" >&2; exit 1; }
# Its probe of size_t's size does not work under emscripten (as with libogg's): wasm32's is 4.
sed -i 's/^#define SIZEOF_SIZE_T .*/#define SIZEOF_SIZE_T  4/' "$root/build/jpeg/jconfigint.h"
cmake --build "$root/build/jpeg" -j "$jobs" --target jpeg-static >>"$root/build-jpeg.log" 2>&1 ||
  { tail -30 "$root/build-jpeg.log" >&2; exit 1; }
cp "$root/build/jpeg/libjpeg.a" "$prefix/lib/"
cp "$jt/jpeglib.h" "$jt/jmorecfg.h" "$jt/jerror.h" "$root/build/jpeg/jconfig.h" "$prefix/include/"
pcfile libjpeg "$(sed -n 's/.*:\([0-9.]*\)-.*/\1/p' <<<"${version[libjpeg-turbo]}")" -ljpeg
# stb_image_resize: the installed header with its implementation, as Debian's libstb builds it.
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image_resize.h "$prefix/include/stb/"
printf '#define STB_IMAGE_RESIZE_IMPLEMENTATION\n#include "stb_image_resize.h"\n' > "$root/build/stb_image_resize.c"
emcc $small -DNDEBUG -I"$prefix/include/stb" -c "$root/build/stb_image_resize.c" -o "$root/build/stb_image_resize.o"
emar rcs "$prefix/lib/libstb.a" "$root/build/stb_image_resize.o"

# The pkg-config view the game's CMake reads; the static libraries carry their dependencies.
pcfile sdl2 "${version[libsdl2]}" -lSDL2 "" "-I\${prefix}/include/SDL2"
pcfile SDL2_ttf "${version[libsdl2-ttf]}" "-lSDL2_ttf -lfreetype" sdl2
pcfile SDL2_mixer "${version[libsdl2-mixer]}" "-lSDL2_mixer -lvorbis -logg" sdl2
pcfile stb "$stbver" -lstb "" "-I\${prefix}/include/stb"

# simdjson: its amalgamated source, with the portable (non-SIMD) implementation.
j=$(srcdir simdjson)
em++ -O2 -std=c++17 -c "$j/singleheader/simdjson.cpp" -I"$j/singleheader" -o "$root/build/simdjson.o"
emar rcs "$prefix/lib/libsimdjson.a" "$root/build/simdjson.o"
cp "$j/singleheader/simdjson.h" "$prefix/include/"

# Header-only libraries come from the desktop's own Debian packages (libglm-dev, nlohmann-json3-dev).
cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"

# CMake packages for what the game finds with find_package.
mkdir -p "$prefix/lib/cmake/simdjson" "$prefix/lib/cmake/nlohmann_json" "$prefix/lib/cmake/glm"
cat > "$prefix/lib/cmake/simdjson/simdjson-config.cmake" <<EOF
add_library(simdjson::simdjson STATIC IMPORTED)
set_target_properties(simdjson::simdjson PROPERTIES IMPORTED_LOCATION "$prefix/lib/libsimdjson.a"
  INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF
cat > "$prefix/lib/cmake/nlohmann_json/nlohmann_json-config.cmake" <<EOF
set(nlohmann_json_VERSION 3.11.2)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF
cat > "$prefix/lib/cmake/nlohmann_json/nlohmann_json-config-version.cmake" <<EOF
set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
EOF
cat > "$prefix/lib/cmake/glm/glm-config.cmake" <<EOF
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF

# Sources and intermediate objects are not needed again.
rm -rf "$root/src" "$root/build" "$apt"
touch "$root/done"
echo "web libraries: built in $(( $(date +%s) - start )) s" >&2
echo "$prefix" > "$out"
