# Thin wrapper over the CMake presets; every target installs what is missing first.
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test package sanitize bench fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	@scripts/run-program build/release/app/talvoran

test: build
	ctest --preset release

package: build
	cmake --build --preset release --target package

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

bench: build
	build/release/bench/talvoran_bench
	scripts/bench-startup build/release

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
