# The two commands: `make run` plays, `make test` checks. Both install what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The sanitizer run allows no report at all: any finding fails its test.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run test test-fast sanitize-build package fuzz soak bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/zorbik

# Every test, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build sanitize-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) \
		-E '^test_(package|desktop_files)$$'

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tools, benchmarks and packaging checks are not what the sanitizers are for; the
# accessibility check still runs, as it drives the sanitized game itself.
sanitize-build: deps
	@cmake -S . -B $(ASAN_BUILD) -DZORBIK_SANITIZE=ON -DZORBIK_TOOLS=OFF -DZORBIK_BENCH=OFF \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

package: build
	cmake --build $(BUILD) --target package

fuzz: deps
	scripts/fuzz

soak: sanitize-build
	scripts/soak

bench: deps
	scripts/bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz build-bench
