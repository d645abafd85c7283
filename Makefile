# The two everyday commands: `make play` builds and starts the game, `make test` builds
# and runs every test. Both install what the machine lacks first (Debian packages), each
# only the sets of scripts/install-deps it needs.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# The end-to-end and browser tests spend most of their time waiting for the game's clock,
# so the tests run twice as many at once as the build runs compilers.
TEST_JOBS ?= $(shell echo $$((2 * $(JOBS))))

PREFIX ?= /usr/local
PACKAGE_BUILD ?= build-package

.PHONY: play test build game configure deps install uninstall package fuzz golden soak bench \
        recordings record-games clean web serve-web

# What deps installs; a target's sets hold for everything it depends on.
DEPS = game
test: DEPS = game tests browser
bench fuzz golden soak recordings record-games: DEPS = game tests
package: DEPS = game package
web serve-web: DEPS = browser

play: game
	./$(BUILD)/zelvorn

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(TEST_JOBS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target zelvorn

deps:
	@scripts/install-deps $(DEPS)

# Installs the game, its program stripped, under PREFIX (DESTDIR=... stages it elsewhere,
# as packagers do); uninstall removes what the last install to that place put there.
install: game
	DESTDIR="$(DESTDIR)" scripts/install-game install $(BUILD) $(PREFIX)

uninstall:
	DESTDIR="$(DESTDIR)" scripts/install-game uninstall $(BUILD) $(PREFIX)

# The Debian package, in $(PACKAGE_BUILD).
package: deps
	scripts/build-package $(PACKAGE_BUILD) $(JOBS)

# The browser build: the static site (page, program, data files) in $(WEB_BUILD)/site/,
# which any static web server can serve; serve-web serves it on 127.0.0.1:$(WEB_PORT).
# Emscripten's own tools need Debian's Node.js modules (acorn) on NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
export NODE_PATH := /usr/share/nodejs
web: deps
	@[ -f $(WEB_BUILD)/build.ninja ] || emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	scripts/serve-web $(WEB_BUILD)/site $(WEB_PORT)

# Measures the game (simulation, terminal output, timing, memory) and writes the table to
# docs/performance.md with the machine it ran on.
bench: build
	python3 bench/run_benchmarks.py $(BUILD) docs/performance.md

# Rewrites the golden season traces in tests/golden/ after a change meant to alter the
# games; review their diff before committing it.
golden: build
	ZELVORN_UPDATE_GOLDEN=1 ./$(BUILD)/zelvorn_tests --gtest_filter='Seeds/GoldenSeason.*'

# Plays SEASONS seasons of seed SEED through the game's screens and prints what was checked
# and every rule found broken.
SEASONS ?= 100
SEED ?= 1
soak: build
	./$(BUILD)/zelvorn_soak --seasons $(SEASONS) --seed $(SEED)

# Rewrites the dumps (state and last screen) of the stored games in tests/recordings/ after
# a change meant to alter the games; review their diff before committing it, and raise the
# rules number as the rules test then asks (so do after make golden).
recordings: build
	scripts/replay-recordings ./$(BUILD)/zelvorn --update tests/recordings/*.rec

# Plays the stored games again, for a change after which their keys no longer fit the game
# (a replay that "left the recording"); then make recordings, and review both diffs.
record-games: build
	./$(BUILD)/zelvorn_record_games tests/recordings

# Runs the fuzzers for FUZZ_SECONDS each (clang and libFuzzer).
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZELVORN_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build build-fuzz -j $(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-*
