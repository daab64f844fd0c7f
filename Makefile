# The two commands: `make run` plays, `make test` tests. Each installs what it needs first
# (tools/deps.sh: the game's packages for `make run`, every package for the rest), then
# configures and builds through the CMake presets.
JOBS ?= $(shell nproc)
# Options for the game (`make run ARGS="--mute"`); it starts on the home screen (scene 0).
ARGS ?=
# `make fuzz`: seconds each fuzz target runs (fuzz/run.sh).
FUZZ_SECONDS ?= 60
# `make soak`: how long the random play lasts, and its seed.
SOAK_SECONDS ?= 300
SOAK_SEED ?= 1
# How far the sanitizer build's resident memory may grow after the soak's first minute; its
# allocator holds up to 256 MiB of freed memory back and swings by about 20 MiB on its own.
SOAK_MAX_GROWTH_MB ?= 64

# `make install`: the prefix the game installs under (DESTDIR= stages it elsewhere).
PREFIX ?= /usr/local

# The port `make web-serve` serves the web page on (localhost only).
PORT ?= 8080

.PHONY: all deps build run test install package asan bench fuzz soak web web-serve web-test clean

all: build

deps:
	@bash tools/deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only what playing needs: the game's packages (tools/deps.sh game), the executable and its assets.
run:
	@bash tools/deps.sh game
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target playable
	./build/tessavel $(ARGS)

test: build
	ctest --preset default

# Installs the game, its assets, the desktop entry, icons, metainfo and manual page under PREFIX.
install: build
	cmake --install build --prefix $(PREFIX)

# The .debs (build/tessavel_VERSION_ARCH.deb and build/tessavel-data_VERSION_all.deb, through
# CPack), checked with lintian when it is installed.
package: build
	rm -f build/tessavel_*.deb build/tessavel-data_*.deb
	cd build && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian --fail-on error build/tessavel_*.deb build/tessavel-data_*.deb; fi

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@bash bench/run.sh build-bench

# The instrumented picture decoders are built once and cached (fuzz/decoders.sh); a new
# prefix (new versions, a changed script) is configured afresh. The targets read the desktop
# build's generated assets, so it is built first.
fuzz: build
	@bash tools/deps.sh fuzz
	@mkdir -p build-fuzz && JOBS=$(JOBS) bash fuzz/decoders.sh build-fuzz/decoders-prefix
	@if [ "$$(cat build-fuzz/configured-decoders 2>/dev/null)" != "$$(cat build-fuzz/decoders-prefix)" ]; then \
	  rm -f build-fuzz/CMakeCache.txt; fi
	@cmake --preset fuzz -DTESSAVEL_FUZZ_DECODERS="$$(cat build-fuzz/decoders-prefix)" \
	  -DTESSAVEL_FUZZ_GENERATED_ASSETS="$(CURDIR)/build/assets" >/dev/null
	@cp build-fuzz/decoders-prefix build-fuzz/configured-decoders
	@cmake --build --preset fuzz -j $(JOBS)
	@bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	./build-asan/tools/soak/tessavel-soak --game build-asan/tessavel --assets build-asan/assets --work build-asan/soak \
	  --seed $(SOAK_SEED) --seconds $(SOAK_SECONDS) --max-growth-mb $(SOAK_MAX_GROWTH_MB)

# The web page, in build-web/ (tools/web/build.sh): the assets come from the desktop build.
web: build
	@JOBS=$(JOBS) bash tools/web/build.sh

web-serve: web
	@echo "Serving the game on http://127.0.0.1:$(PORT)/tessavel.html (Ctrl-C stops)"
	@python3 tools/web/serve.py build-web --port $(PORT)

# Plays the page in headless Chromium (tests/web).
web-test: web
	@bash tests/web/run.sh

clean:
	rm -rf build build-asan build-bench build-fuzz build-web
