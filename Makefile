# The two commands a new machine needs: `make play` and `make test`.
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
DATA_DIR   ?= $(BUILD)/data

.PHONY: play test deps build build-asan bench clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQZ_WERROR=ON

$(BUILD_ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON -DQZ_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD) $(DATA_DIR)

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/bench_files
	$(BUILD)/bench/bench_battle
	$(BUILD)/bench/bench_startup
	$(BUILD)/bench/bench_view
	$(BUILD)/bench/bench_specials
	$(BUILD)/bench/bench_sim

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
