# Wraps the CMake presets for the README's two commands and a few more.
.PHONY: run test clang-test asan-test coverage bench fuzz build build-asan setup setup-test package check-package screenshots check-style clean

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

# The tests built with a second compiler, which finds other faults and warns about other things.
clang-test: setup-test
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang
	@ctest --preset clang

asan-test: setup-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

# Which branches the tests take and which none does: the tests built with GCC's coverage counters
# and run (all but the soak runs), then a branch report per file of the program's own code on the
# terminal and, with the source marked, in build/coverage/coverage.html. A map, not a gate: it sets
# no figure to reach, and fails only when a test does.
coverage: setup-test
	@cmake --preset coverage >/dev/null
	@cmake --build --preset coverage
	@find build/coverage -name '*.gcda' -delete
	@status=0; ctest --preset coverage || status=$$?; \
	gcovr --root . --object-directory build/coverage \
		--filter 'text/' --filter 'engine/' --filter 'platform/' --filter 'windows/' --filter 'shell/' --filter 'cli/' \
		--exclude-throw-branches --exclude-unreachable-branches \
		--txt --branches --html-details build/coverage/coverage.html \
		--html-title 'VELQ branch coverage'; \
	exit $$status

bench: build
	@scripts/run-benchmarks build/dev

fuzz: setup-test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# The Debian package, from a release build of its own with the hardening flags Debian builds its
# own packages with (fortify, stack protector, read-only relocations, immediate binding):
# build/package/velq_<version>_<arch>.deb
package: setup-test
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQ_WERROR=ON \
		-DVELQ_BUILD_TESTS=OFF -DVELQ_BUILD_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@rm -f build/package/velq_*.deb
	@cmake --build build/package --target package

# Checks the package with lintian, installs it, checks what it installed and purges it again
# (as root).
check-package: package
	@scripts/check-package build/package/velq_*.deb

# Pictures of the splash, the main menu and each category window for the README, taken on a
# private Xvfb server. make screenshots WAYLAND=1: the screen at each step of the Wayland session,
# on a private weston compositor, in build/dev/screenshots-wayland/wayland-session.
screenshots: setup-test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target velq velq_assets velq_screengrab
	@PYTHONPATH=tests/e2e scripts/take-screenshots $(if $(WAYLAND),--wayland build/dev build/dev/screenshots-wayland,build/dev docs/screenshots)

# clang-format, clazy and include-what-you-use on every C++ file, shellcheck on every shell file
# and flake8 on every Python file; fails on any difference or finding. clazy and
# include-what-you-use compile each file as the dev build does, with its moc headers, so that
# build is configured and brought up to date first.
check-style: setup-test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@scripts/check-style

clean:
	rm -rf build
