# Thin wrapper over the CMake presets; every target installs what is missing first.
FUZZ_SECONDS ?= 60
STRESS_ROUNDS ?= 3
DIFFERENTIAL_COUNT ?= 10000000

.PHONY: all deps programs build run test test-stress package test-soft test-arm64 differential sanitize bench fuzz clean web
.PHONY: test-web serve-web bench-web lighthouse-web screenshots

all: build

deps:
	@scripts/install-deps run test

# The two programs alone (build/programs), from what building and running need.
programs:
	@scripts/install-deps run
	cmake --preset programs
	cmake --build --preset programs

# The programs, every test and the benchmarks (build/release).
build: deps
	cmake --preset release
	cmake --build --preset release

run: programs
	@scripts/run-program build/programs/app/talvoran

test: build
	ctest --preset release

# The end-to-end tests STRESS_ROUNDS times, each time two runs side by side under a CPU hog.
test-stress: build
	scripts/test-stress build/release $(STRESS_ROUNDS)

package: build
	@scripts/install-deps package
	cmake --build --preset release --target package

# The tests of the model and of talvoran-calc with the software extended format: on
# this machine, and built for 64-bit ARM and run under qemu-aarch64.
test-soft: deps
	cmake --preset soft
	cmake --build --preset soft
	ctest --preset soft

# Four tests of lock files without flock are left out there: they judge whether a lock
# file's owner still runs by other processes' /proc entries, which processes under
# qemu-user do not show as the machine does; they run natively and under the sanitizers.
test-arm64:
	@scripts/install-deps run test arm64
	cmake --preset arm64
	cmake --build --preset arm64
	ctest --preset arm64

# The WebAssembly edition (emscripten): build/web/site/ with the model's module, and
# build/web/talvoran-calc.mjs for node.
web:
	@scripts/install-deps run test web
	cmake --preset web
	cmake --build --preset web

# The model's tests under node, then the page's browser tests in three engines: headless
# Chromium, WebKitGTK's MiniBrowser under Xvfb (both through Selenium) and Firefox ESR
# (puppeteer-core over WebDriver BiDi). axe-core, puppeteer-core and Lighthouse come from
# the tests' npm lock file.
test-web: web tests/web/node_modules/.installed
	ctest --preset web
	/usr/bin/python3 tests/web/test_page.py build/web/site
	/usr/bin/python3 tests/web/test_features.py build/web/site
	xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/python3 tests/web/test_webkit.py build/web/site
	TALVORAN_SITE=build/web/site node --test tests/web/firefox.test.mjs

# The tests' npm packages, exactly as the lock file has them; they download no browser.
tests/web/node_modules/.installed: tests/web/package-lock.json
	@scripts/install-deps web
	cd tests/web && npm ci --ignore-scripts --no-audit --no-fund
	touch $@

# The README's pictures in docs/, made again from the real programs.
screenshots: build web
	@scripts/install-deps screenshots
	scripts/make-screenshots build/release build/web/site docs

# The page on the local network with Python's http.server (README: opening it on a phone).
serve-web: web
	/usr/bin/python3 scripts/serve-web build/web/site

# Navigation to the first result against the first paint of the page without script.
bench-web: web
	/usr/bin/python3 scripts/bench-web build/web/site

# Lighthouse's four scores, mobile and desktop presets, with Debian's chromium.
lighthouse-web: web tests/web/node_modules/.installed
	/usr/bin/python3 scripts/lighthouse-web build/web/site

# The software extended format against the x87 unit, DIFFERENTIAL_COUNT random cases
# per operation.
differential: build
	cmake --preset release -DTALVORAN_DIFFERENTIAL_COUNT=$(DIFFERENTIAL_COUNT)
	ctest --preset differential

sanitize: deps
	@scripts/install-deps ci
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

bench: build
	build/release/bench/talvoran_bench
	scripts/bench-startup build/release

fuzz:
	@scripts/install-deps run ci
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
