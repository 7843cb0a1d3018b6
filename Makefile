# The two commands a fresh machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Another compiler builds in a folder of its own: `make test CXX=clang++` builds in build-clang++
# and leaves build/ as it is.
ifeq ($(origin CXX),command line)
BUILD ?= build-$(notdir $(CXX))
CMAKE_CXX := -DCMAKE_CXX_COMPILER=$(CXX)
endif
BUILD ?= build

.PHONY: play test test-clang test-sanitize sanitize fuzz build bench soak setup clean format web web-serve web-test

setup:
	@scripts/setup.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_CXX)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/vetla $(ARGS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

# The phone's toolchain is clang: the same build and suite with it, in build-clang++.
test-clang:
	@$(MAKE) --no-print-directory test CXX=clang++

# The browser build: the libraries once (cached by version in ~/.cache/vetla-web, or
# $$VETLA_WEB_CACHE), then the game, into $(WEB_BUILD)/site, a folder any static server can serve.
WEB_BUILD ?= build-web
PORT ?= 8080
web web-serve web-test: export NODE_PATH = /usr/share/nodejs

web:
	@scripts/setup-web.sh
	@mkdir -p $(WEB_BUILD) && libs=$$(JOBS=$(JOBS) scripts/web-libs.sh $(WEB_BUILD)) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVETLA_WEB_LIBS=$$libs >$(WEB_BUILD)/configure.log 2>&1 || \
	  { cat $(WEB_BUILD)/configure.log; exit 1; }
	cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: the game's page is in $(WEB_BUILD)/site (make web-serve serves it)"

web-serve: web
	python3 scripts/web-serve.py $(WEB_BUILD)/site $(PORT)

# Plays the page in headless Chromium in a phone-sized touch screen (tests/web/play.mjs).
web-test: web
	node tests/web/play.mjs $(WEB_BUILD)/site $(WEB_BUILD)/web-test

# Workload W and the house frame by subsystem print their own figures, pinned to two cores.
PIN ?= $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c 0,1)


# The whole suite again with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-sanitize. The same folder holds the fuzz targets, so its code also carries libFuzzer's
# coverage hooks (cheap, and one build instead of two); clang 14 cannot place those beside the
# function-type check of UBSan ("Cannot represent a difference across sections"), so that one
# check is left out. Leaks that Mesa keeps until exit are suppressed by name in
# tests/render/lsan.supp; nothing of ours is.
SANITIZE_BUILD := build-sanitize
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/render/lsan.supp:print_suppressions=0
# SDL unloads EGL, and Mesa its driver, before the leak check runs at exit, which leaves Mesa's
# allocations without a library to name; loaded from the start, they stay named (and mostly
# reachable).
MESA_DRI := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so))
SANITIZE_TEST_ENV := $(SANITIZE_ENV) LD_PRELOAD="libEGL.so.1 $(MESA_DRI)"

$(SANITIZE_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVETLA_BUILD_BENCH=OFF -DVETLA_BUILD_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE) -fno-sanitize=function -fsanitize=fuzzer-no-link" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)"

test-sanitize: setup $(SANITIZE_BUILD)/build.ninja
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_TEST_ENV) ctest -j $(JOBS) --output-on-failure

# Every fuzz target for SECONDS seconds each (fuzz/run.sh; crashes land in build-sanitize/fuzz).
SECONDS ?= 60
fuzz: setup $(SANITIZE_BUILD)/build.ninja
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target vetla_fuzzers
	fuzz/run.sh $(SANITIZE_BUILD) $(SECONDS)

# One sanitizer build serves both names.
sanitize: test-sanitize

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done
	@for p in workload_w house_frame; do echo "== $(BUILD)/bench/$$p (load: $$(cut -d' ' -f1-3 /proc/loadavg))"; $(PIN) $(BUILD)/bench/$$p || exit 1; done

# The bot plays SOAK_GAMES whole games headless (from SOAK_SEED) and prints games won and lost,
# days played, the largest live-object count, the peak memory and any warning; a stall fails.
SOAK_GAMES ?= 200
SOAK_SEED ?= 1
soak: build
	$(BUILD)/vetla --bot --games $(SOAK_GAMES) --seed $(SOAK_SEED) 2>/dev/null

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
