# Thin front to CMake. `make run` plays, `make test` builds and checks everything.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
APT_PACKAGES := build-essential cmake libsdl2-dev libbullet-dev nlohmann-json3-dev libglm-dev \
  libtweeny-dev libspdlog-dev libcli11-dev libstb-dev libcpp-httplib-dev libssl-dev libsqlite3-dev \
  libgl1-mesa-dev libegl1-mesa-dev libgl1-mesa-dri pkg-config fonts-dejavu-core \
  libgtest-dev libgmock-dev libbenchmark-dev

.PHONY: all deps configure build run test bench screenshots clean format

all: build

deps:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -z "$$missing" ]; then echo "deps: all packages present"; exit 0; fi; \
	echo "deps: installing $$missing"; \
	if [ "$$(id -u)" = 0 ]; then SUDO=; elif command -v sudo >/dev/null; then SUDO=sudo; else \
	  echo "deps: cannot install $$missing: not root and no sudo; install them and retry" >&2; exit 1; fi; \
	$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing || \
	{ echo "deps: apt-get could not install: $$missing" >&2; exit 1; }

# Configured again only when needed: a first build, other flags or another
# build type (the build itself re-runs CMake when CMakeLists.txt changes).
configure:
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ] || [ -n "$(CMAKE_FLAGS)" ] || \
	  ! grep -q '^CMAKE_BUILD_TYPE:STRING=$(BUILD_TYPE)$$' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); fi

build: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

# Only the game itself: a run with nothing to build says so in a few lines.
run: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ember-grill -- --no-print-directory
	./$(BUILD_DIR)/ember-grill $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
	rm -rf $(BUILD_DIR)/smoke-data
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --headless --frames 300 --data-dir $(BUILD_DIR)/smoke-data --log-level warning
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --headless --autoplay --levels 2 --data-dir $(BUILD_DIR)/smoke-data --log-level warning

bench: build
	for b in $(BUILD_DIR)/bench_*; do $$b; done

# The moments of one level, drawn offscreen (no X server) by the bot's play.
SHOTS_DIR ?= docs/screenshots
screenshots: build
	rm -rf $(BUILD_DIR)/shots-data
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/ember-grill --data-dir $(BUILD_DIR)/shots-data --seed 1 \
	  --autoplay --levels 1 --log-level warning \
	  --screenshot $(SHOTS_DIR) --screenshot-at start,burner,seasoning,completed,result

clean:
	rm -rf $(BUILD_DIR)

format:
	find src app tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# The whole test suite and a headless run under AddressSanitizer and
# UndefinedBehaviorSanitizer, leak checks on. Mesa's software GL driver is
# preloaded so that what it keeps in its statics stays reachable when a test
# closes its window (closing unloads the driver); tests/lsan.supp names the
# third-party libraries whose leaks are not ours to fix.
.PHONY: asan
asan:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DEMBER_SANITIZE=ON -DEMBER_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	@gl=$$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1); \
	export ASAN_OPTIONS=detect_leaks=1$${gl:+:verify_asan_link_order=0} \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy; \
	cd build-asan && LD_PRELOAD=$$gl ctest --output-on-failure -j $(JOBS) --timeout 900 && \
	rm -rf smoke-data && \
	LD_PRELOAD=$$gl ./ember-grill --headless --frames 600 --data-dir smoke-data --log-level warning
