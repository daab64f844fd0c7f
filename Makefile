# The two commands: `make run` plays, `make test` tests. Each installs what the build
# needs first (tools/deps.sh), then configures and builds through the CMake presets.
JOBS ?= $(shell nproc)
# Options for the game (`make run ARGS="--mute"`); it starts on the home screen (scene 0).
ARGS ?=

.PHONY: all deps build run test asan bench clean

all: build

deps:
	@bash tools/deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/tessavel $(ARGS)

test: build
	ctest --preset default

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@bash bench/run.sh build-bench

clean:
	rm -rf build build-asan build-bench
