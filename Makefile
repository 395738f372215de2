# The two commands a person needs: `make play` and `make test`. Each does its own set-up
# on a fresh Debian machine (scripts/setup.sh installs what is missing).
JOBS ?= $(shell nproc)
GAME_ARGS ?=

.PHONY: all setup build play play-all test test-tsan test-interop bench format format-check long-functions clean web serve-web test-web
WEB_PORT ?= 8080

all: build

setup:
	@bash scripts/setup.sh desktop

build: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	@bash scripts/play.sh $(GAME_ARGS)

# Every level played headless from a first start, with the time each took (scripts/play_all.sh).
play-all: build
	@bash scripts/setup.sh measure
	@bash scripts/play_all.sh $(GAME_ARGS)

test: setup
	@bash scripts/setup.sh interop
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

test-tsan: setup
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: build
	@for b in build/bin/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on the first file that is not as `make format` leaves it (CI runs this).
format-check: setup
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# Fails on a function longer than 100 lines in any C++ folder (CI runs this).
long-functions:
	@bash scripts/setup.sh tools
	@bash scripts/long_functions.sh --top 10

# The game in the browser: build-web/ holds the page, its script, the WebAssembly module and
# the packed content (Emscripten from Debian; SDL2 built once from Debian's source into
# build-web/sdl2/).
web:
	@bash scripts/setup.sh web
	@JOBS=$(JOBS) bash scripts/web_sdl2.sh
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web/cmake -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DWASHER_TESTS=OFF -DWASHER_BENCH=OFF >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web/cmake -j $(JOBS)

# Serves build-web/ on http://127.0.0.1:$(WEB_PORT)/ with the headers the page needs.
serve-web: web
	node web/serve.mjs build-web --port $(WEB_PORT)

# The browser build played in Debian's Chromium at a phone's size (tests/web/web_test.mjs).
test-web: web
	@bash tests/web/install.sh
	node tests/web/web_test.mjs

clean:
	rm -rf build build-test build-tsan build-web
