# The two commands a fresh machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Another compiler builds in a folder of its own: `make test CXX=clang++` builds in build-clang++
# and leaves build/ as it is.
ifeq ($(origin CXX),command line)
BUILD ?= build-$(notdir $(CXX))
CMAKE_CXX := -DCMAKE_CXX_COMPILER=$(CXX)
endif
BUILD ?= build

.PHONY: play test test-clang build bench soak setup clean format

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

# Workload W and the house frame by subsystem print their own figures, pinned to two cores.
PIN ?= $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c 0,1)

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
