# The two front doors: `make play` opens the game in a window, `make test` runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

WEB_DIR ?= build-web
WEB_PORT ?= 8000

.PHONY: deps configure build play test bench balance fuzz soak web web-serve web-test clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	$(BUILD_DIR)/mitosis $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench:
	bench/run

# Hundreds of bot games on the shipped board: bench/balance.json, docs/balance.png, the README's table.
balance:
	BALANCE_JOBS=$(JOBS) scripts/balance

fuzz:
	JOBS=$(JOBS) scripts/fuzz

soak:
	SOAK_JOBS=$(JOBS) scripts/soak

# The same game as a web page (WebAssembly), built offline with Debian's emscripten; see README.
web:
	@scripts/install-deps web
	@JOBS=$(JOBS) scripts/web-build $(WEB_DIR)

web-serve: web
	@scripts/web-serve $(WEB_DIR)/page $(WEB_PORT)

# The Node runner against the desktop runner, and the page in headless Chromium.
web-test: build web
	@scripts/install-deps web web-test
	MITOSIS_NATIVE=$(BUILD_DIR)/mitosis MITOSIS_WEB=$(WEB_DIR) node --test tests/web/*.test.mjs

clean:
	rm -rf $(BUILD_DIR)
