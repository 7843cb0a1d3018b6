# The two commands a fresh machine needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test build bench setup clean format

setup:
	@scripts/setup.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/vetla $(ARGS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

# Workload W and the house frame by subsystem print their own figures, pinned to two cores.
PIN ?= $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c 0,1)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done
	@for p in workload_w house_frame; do echo "== $(BUILD)/bench/$$p (load: $$(cut -d' ' -f1-3 /proc/loadavg))"; $(PIN) $(BUILD)/bench/$$p || exit 1; done

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
