# Wraps the CMake presets for the README's two commands and a few more.
.PHONY: run test asan-test bench fuzz build build-asan setup setup-test clean

CMAKE_BUILD_PARALLEL_LEVEL ?= $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL
FUZZ_SECONDS ?= 30

setup:
	@scripts/setup-deps build

setup-test:
	@scripts/setup-deps test

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

run: build
	@scripts/run-velq build/dev/bin

test: setup-test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev

asan-test: setup-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: build
	@scripts/run-benchmarks build/dev

fuzz: setup-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
