# Thin front to CMake. `make run` plays, `make test` builds and checks everything.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# `make install`: where the game goes (PREFIX) and the staging root a package
# is built in (DESTDIR, empty for the real system).
PREFIX ?= /usr/local
DESTDIR ?=
# What the game itself needs to build and run (`make deps`)...
APT_PACKAGES := build-essential cmake libsdl2-dev libbullet-dev nlohmann-json3-dev libglm-dev \
  libtweeny-dev libspdlog-dev libcli11-dev libstb-dev libcpp-httplib-dev libssl-dev libsqlite3-dev \
  libgl1-mesa-dev libegl1-mesa-dev libgl1-mesa-dri pkg-config fonts-dejavu-core librsvg2-bin \
  libnotify4 libbackward-cpp-dev libdw-dev libplplot-dev plplot-driver-cairo
# ... and what the tests, benchmarks, fuzzing and packaging add (`make deps-dev`).
APT_DEV_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
  desktop-file-utils appstream lintian dpkg-dev

.PHONY: all deps deps-dev configure configure-dev build run test bench screenshots clean format \
  format-check fuzz install uninstall package

all: build

# Installs whichever of PACKAGES are missing (apt-get; sudo when not root).
define apt_install
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -z "$$missing" ]; then echo "$@: all packages present"; exit 0; fi; \
	echo "$@: installing $$missing"; \
	if [ "$$(id -u)" = 0 ]; then SUDO=; elif command -v sudo >/dev/null; then SUDO=sudo; else \
	  echo "$@: cannot install $$missing: not root and no sudo; install them and retry" >&2; exit 1; fi; \
	$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing || \
	{ echo "$@: apt-get could not install: $$missing" >&2; exit 1; }
endef

deps:
	$(call apt_install,$(APT_PACKAGES))

deps-dev: deps
	$(call apt_install,$(APT_DEV_PACKAGES))

# Configured again only when needed: a first build, other flags or another
# build type (the build itself re-runs CMake when CMakeLists.txt changes).
configure:
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ] || [ -n "$(CMAKE_FLAGS)" ] || \
	  ! grep -q '^CMAKE_BUILD_TYPE:STRING=$(BUILD_TYPE)$$' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); fi

# Also again when the last configuration ran before `make deps-dev` (no tests).
configure-dev: configure
	@if ! grep -q '^EMBER_DEV_TOOLS_FOUND:INTERNAL=ON$$' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); fi

# Everything: the game, its tests, benchmarks and fuzz replays.
build: deps-dev configure-dev
	@cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

# Only the game itself, from the player's packages: a run with nothing to
# build says so in a few lines.
run: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ember-grill -- --no-print-directory
	./$(BUILD_DIR)/ember-grill $(ARGS)

# The tests run with a temporary directory of their own, which must be empty
# again afterwards: every fixture removes what it made.
test: build
	rm -rf $(BUILD_DIR)/test-tmp && mkdir -p $(BUILD_DIR)/test-tmp
	cd $(BUILD_DIR) && TMPDIR=$(abspath $(BUILD_DIR))/test-tmp ctest --output-on-failure -j $(JOBS) --timeout 600
	@left=$$(ls -A $(BUILD_DIR)/test-tmp); if [ -n "$$left" ]; then \
	  echo "tests left these in the temporary directory: $$left" >&2; exit 1; fi
	rm -rf $(BUILD_DIR)/smoke-data
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --headless --frames 300 --data-dir $(BUILD_DIR)/smoke-data --log-level warning
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --headless --autoplay --levels 2 --data-dir $(BUILD_DIR)/smoke-data --log-level warning

# The game, its assets, desktop entry, icons, metainfo, man page and the
# reminder's systemd user units under $(DESTDIR)$(PREFIX) (bin/, share/, lib/).
install: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ember-grill -- --no-print-directory
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes what the last `make install` wrote (same DESTDIR and PREFIX).
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD_DIR)/install_manifest.txt -P dist/uninstall.cmake

# A .deb of the game (prefix /usr) in $(BUILD_DIR)/, checked by lintian.
package: deps-dev configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ember-grill -- --no-print-directory
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error $(BUILD_DIR)/ember-grill_*.deb

bench: build
	for b in $(BUILD_DIR)/bench_*; do $$b; done

# The moments of the first levels, drawn offscreen (no X server) by the bot's
# play from a fresh install; level 5 is the first that plays the mini-games.
# The runs and their moments are listed in SHOT_RUNS, which the layout check
# (tests/content/layout_check_test.cpp) plays too. Every phone shape gets them
# all: 540x960 into docs/screenshots (the README's pictures), the others into
# $(BUILD_DIR)/shots/WxH; each shape's pictures then go on one labelled sheet,
# docs/contact-sheets/WxH.png. The landscape window is pillarboxed to the
# widest portrait view the game keeps.
SHOTS_DIR ?= docs/screenshots
SHOT_RUNS := docs/screenshot_runs.txt
SHOT_SHAPES := 540x960 540x1170 540x1200 768x1024 360x640 1280x720
# Every picture of the README's tables, in their order, for the sheets.
SHEET_MOMENTS := start burner_tutorial burner seasoning_tutorial seasoning completed result \
  washing_up washing_up_result cash_register cash_register_result table_cleaning \
  table_cleaning_done store upgrade mystery_bar mystery_burner offer offer_gift chest_bonus \
  chest_opened food_puzzle_start food_puzzle food_puzzle_result knife_sharpening \
  knife_sharpening_result pouring_water pouring_water_result food_selection \
  food_selection_result cutting_food cutting_food_result settings app_review consent \
  consent_about consent_switches consent_sure start_de start_es debug_panel washing_up_debug
SHEETS_DIR ?= docs/contact-sheets
shots_dir = $(if $(filter 540x960,$(1)),$(SHOTS_DIR),$(BUILD_DIR)/shots/$(1))
# Inside a shots-WxH recipe ($* is the shape): where it writes, its data, the game.
OUT = $(call shots_dir,$*)
DATA = $(BUILD_DIR)/shots-data-$*
GAME = SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --log-level warning --data-dir $(DATA)

screenshots: build
	$(MAKE) --no-print-directory $(addprefix shots-,$(SHOT_SHAPES))
	mkdir -p $(SHEETS_DIR)
	for shape in $(SHOT_SHAPES); do \
	  dir=$(SHOTS_DIR); [ $$shape = 540x960 ] || dir=$(BUILD_DIR)/shots/$$shape; \
	  ./$(BUILD_DIR)/ember-contact-sheet $(SHEETS_DIR)/$$shape.png "Ember Grill at $$shape" $$dir \
	    $(SHEET_MOMENTS) || exit 1; \
	done

# One shape's pictures (`make -j2 screenshots` draws two shapes at once), a
# run of SHOT_RUNS after another. (A pattern rule cannot be phony: FORCE runs
# it every time.)
shots-%: FORCE
	mkdir -p $(OUT)
	grep -v '^#' $(SHOT_RUNS) | while read -r run levels starts moments options; do \
	  [ -n "$$run" ] || continue; \
	  echo "shots-$*: $$run"; rm -rf $(DATA); \
	  if [ "$$starts" = 2 ]; then $(GAME) --headless --frames 300 $$options || exit 1; fi; \
	  $(GAME) --size $* --seed 1 --autoplay --levels $$levels $$options \
	    --screenshot $(OUT) --screenshot-at $$moments || exit 1; \
	done
	rm -rf $(DATA)

FORCE:

# The readers of outside input under libFuzzer (clang, ASan, UBSan), each for
# FUZZ_SECONDS, starting from its seed corpus in fuzz/corpus/ and the crash
# inputs kept in fuzz/crashes/. New inputs go to build-fuzz/corpus/, crashes
# to build-fuzz/crash-*; `make test` replays fuzz/ without fuzzing.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := csv_reader remote_document input_script owned_items prefs_load settings_json
fuzz: deps-dev
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEMBER_FUZZ=ON -DEMBER_BUILD_TESTS=OFF -DEMBER_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@failed=; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/crash-$$t- \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t $$(test -d fuzz/crashes/$$t && echo fuzz/crashes/$$t) \
	    2> build-fuzz/$$t.log \
	    || failed="$$failed $$t"; \
	  grep -E "stat::number_of_executed_units|SUMMARY|ERROR" build-fuzz/$$t.log || true; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes in$$failed (see build-fuzz/*.log)" >&2; exit 1; fi

clean:
	rm -rf $(BUILD_DIR)

# The formatting is .clang-format's: `make format` applies it, `make
# format-check` lists the files that differ and fails when there are any.
FORMAT_FILES = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'app/*.cpp' 'app/*.h' 'tests/*.cpp' \
  'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES) 2>&1 | grep -E '^[^ ]+:[0-9]+:[0-9]+: (error|warning)' | \
	  cut -d: -f1 | sort -u | sed 's/$$/: not formatted (make format)/' >&2; \
	clang-format --dry-run --Werror $(FORMAT_FILES) >/dev/null 2>&1

# The whole test suite and a headless run under AddressSanitizer and
# UndefinedBehaviorSanitizer, leak checks on. Mesa's software GL driver is
# preloaded so that what it keeps in its statics stays reachable when a test
# closes its window (closing unloads the driver); tests/lsan.supp names the
# third-party libraries whose leaks are not ours to fix.
.PHONY: asan
asan: deps-dev
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DEMBER_SANITIZE=ON -DEMBER_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	@gl=$$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1); \
	export ASAN_OPTIONS=detect_leaks=1$${gl:+:verify_asan_link_order=0} \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy; \
	cd build-asan && LD_PRELOAD=$$gl ctest --output-on-failure -j $(JOBS) --timeout 900 && \
	rm -rf smoke-data && \
	LD_PRELOAD=$$gl ./ember-grill --headless --frames 600 --data-dir smoke-data --log-level warning
