#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing.
# As root it runs apt-get; otherwise it prints the exact command and fails.
#   deps.sh        everything: the game, its tests, tools, benchmarks, packaging and the web page (CI)
#   deps.sh game   only what building and playing the game needs (`make run`)
#   deps.sh fuzz   the fuzzing packages (clang 16 and its libFuzzer), which only `make fuzz` needs
set -euo pipefail
# The game and the assets its build makes: compiler and CMake, the libraries it links or
# opens, cairo and libvorbis for the tools that draw its pictures and make its sounds, and
# the font it draws text with.
GAME_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libexif-dev libstb-dev
  # Players' pictures: libjpeg-turbo and libwebp decode them (libspng is below).
  libjpeg62-turbo-dev libwebp-dev
  libspng-dev zlib1g-dev libglm-dev libsimdjson-dev nlohmann-json3-dev
  libcairo2-dev libvorbis-dev
  fonts-dejavu-core
)
# The rest of what `make test` and CI run.
DEV_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # djpeg: the decode benchmark's reference for a scaled JPEG decode; strace: the frame
  # benchmark counts a screen's fsync calls with it.
  libjpeg-turbo-progs strace
  xvfb xauth desktop-file-utils appstream
  # make package: the .deb (dpkg-shlibdeps finds its dependencies) and its check.
  lintian
  python3
  # The web page (make web): Debian's emscripten, dpkg-source to unpack the libraries'
  # source packages, fonttools to cut the page's fonts down, and the browser its test plays
  # it in; brotli precompresses the page's files for hosts that send them as they are, and
  # optipng deflates the first screens' pictures again.
  emscripten dpkg-dev xz-utils fonttools chromium brotli optipng
)
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)
case "${1:-}" in
  game) PACKAGES=("${GAME_PACKAGES[@]}") ;;
  fuzz) PACKAGES=("${FUZZ_PACKAGES[@]}") ;;
  "")
    PACKAGES=("${GAME_PACKAGES[@]}" "${DEV_PACKAGES[@]}")
    # Node and npm for the browser test's driver: Debian's, unless the machine already has them
    # from elsewhere (a Node package that bundles npm cannot take Debian's npm beside it).
    command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
  *) echo "usage: deps.sh [game|fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Tessavel needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
