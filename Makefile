# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# The two commands: `make run` plays, `make test` checks. Both install what is missing first;
# `make run` needs and builds only the game.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# New build trees use Ninja, which is quiet and quick to see that nothing changed; trees
# made before keep their generator, and their make says nothing of directories either.
export CMAKE_GENERATOR ?= Ninja
MAKEFLAGS += --no-print-directory

# The sanitizer run allows no report at all: any finding fails its test.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# configure(tree, options, cache line the tree must have): runs cmake only for a new tree,
# one that lacks the line, or when CMAKE_FLAGS asks for something. Once generated, the build
# step itself re-runs cmake when a CMakeLists.txt changes.
configure = @if [ -n "$(CMAKE_FLAGS)" ] || ! grep -qsx '$(3)' $(1)/CMakeCache.txt || \
		! [ -f $(1)/build.ninja -o -f $(1)/Makefile ]; then \
		cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) >/dev/null; fi

PLAY_OPTIONS = -DZORBIK_TESTS=OFF -DZORBIK_BENCH=OFF -DZORBIK_TOOLS=OFF
ALL_OPTIONS = -DZORBIK_TESTS=ON -DZORBIK_BENCH=ON -DZORBIK_TOOLS=ON

.PHONY: all deps deps-run build build-all run test test-fast test-busy sanitize-build package fuzz \
	soak bench fresh-check clean

all: build

deps-run:
	@scripts/install-deps run

deps:
	@scripts/install-deps test

# The game alone. A tree that `make test` configured serves as well.
build: deps-run
	$(call configure,$(BUILD),$(PLAY_OPTIONS),CMAKE_PROJECT_NAME:STATIC=Zorbik)
	@cmake --build $(BUILD) -j $(JOBS) --target zorbik

run: build
	$(BUILD)/src/zorbik

# Everything: the game, its tests, benchmarks and tools.
build-all: deps
	$(call configure,$(BUILD),$(ALL_OPTIONS),ZORBIK_TESTS:BOOL=ON)
	@cmake --build $(BUILD) -j $(JOBS)

# Every test, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer
# (but the plays with real input, which keep pace with the game's clock; the accessibility
# check still drives the sanitized game).
test: build-all sanitize-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) \
		-E '^test_(package|desktop_files)$$' -LE e2e

test-fast: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# `make test` with the machine kept busy (stress-ng, two CPU workers a core).
test-busy: deps
	scripts/test-busy test JOBS=$(JOBS)

# The tools, benchmarks and packaging checks are not what the sanitizers are for; the
# accessibility check still runs, as it drives the sanitized game itself.
sanitize-build: deps
	$(call configure,$(ASAN_BUILD),-DZORBIK_SANITIZE=ON -DZORBIK_TOOLS=OFF -DZORBIK_BENCH=OFF,ZORBIK_SANITIZE:BOOL=ON)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The Debian package from debian/, as a build daemon builds it: dpkg-buildpackage in a copy of
# the tracked files in build-package/, which gets an upload: the source package, the .debs and
# their .changes. It installs nothing: `scripts/install-deps package` brings what the build needs.
package:
	JOBS=$(JOBS) scripts/build-package

fuzz: deps
	JOBS=$(JOBS) scripts/fuzz

soak: sanitize-build
	scripts/soak

bench: deps
	scripts/bench --jobs $(JOBS)

# A fresh Debian 12 root runs the README's set-up and `make test`; a second one installs the
# package and starts the game. Slow, and needs root and mmdebstrap, so not part of `make test`.
fresh-check:
	scripts/fresh-check

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz build-bench build-package
