# The two commands a newcomer needs:
#   make demo   installs what is missing, builds what the demo runs (the
#               executables, the loader, the main menu, the definition
#               compiler and the file tools), makes the demo installation
#               and starts the system on station 0 in this terminal
#   make test   installs what is missing, builds everything (the tests too),
#               runs every test (also under the address and undefined-
#               behaviour sanitizers)

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
BUILD := build
ASAN_BUILD := build-asan
DEMO := demo

.PHONY: all deps build build-asan build-demo test test-fast demo bench clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs the demo runs: no test code.
build-demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target qv_demo

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test, in the plain build and then in the sanitizer build.
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The plain build's tests only, for a quick round while working.
test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build-demo
	@scripts/demo.sh $(BUILD) $(DEMO)

bench:
	@scripts/install-deps.sh python3
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON
	cmake --build build-bench -j $(JOBS)

# The fuzz targets (libFuzzer, clang, address and undefined sanitizers) in
# build-fuzz/fuzz/, with seeds from the demo installation in
# build-fuzz/seeds/ (tests/README.md says how to run them).
fuzz:
	@scripts/install-deps.sh clang libclang-rt-14-dev
	[ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target qv_fuzz_targets qvdef
	@scripts/fuzz-seeds.sh build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz
