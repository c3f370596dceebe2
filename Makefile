# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#   make run     install what is missing, build, start Ringloft
#   make test    install what is missing, build, run every test, then again
#                under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench   build and run the benchmarks
#   make deb     build the Debian package into build-deb/
#   make install / make uninstall   (PREFIX=/usr/local by default)

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
DEB_BUILD  ?= build-deb
PREFIX     ?= /usr/local
# Tests spend much of their time waiting on timers and child processes.
JOBS       ?= $(shell echo $$(( $$(nproc) + 2 )))

CMAKE_CONFIGURE = cmake -S . -G Ninja -DRINGLOFT_WERROR=ON

.PHONY: deps build run test test-release test-sanitize test-fuzz bench deb install uninstall format clean

deps:
	@bash tools/install-deps.sh

build: deps
	$(CMAKE_CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/ringloft

test: deps test-release test-sanitize test-fuzz

test-release:
	$(CMAKE_CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD)
	cmake --build $(BUILD) --target all_qmllint
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize:
	$(CMAKE_CONFIGURE) -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRINGLOFT_SANITIZE=ON
	cmake --build $(ASAN_BUILD)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS) -LE no-sanitizer

# Each fuzzer runs for a fixed short time, seeded with the test fixtures.
test-fuzz:
	CXX=clang++ $(CMAKE_CONFIGURE) -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DRINGLOFT_BUILD_FUZZERS=ON
	cmake --build $(FUZZ_BUILD)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure --no-tests=ignore -j $(JOBS)

bench: deps
	$(CMAKE_CONFIGURE) -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DRINGLOFT_BUILD_TESTS=OFF -DRINGLOFT_BUILD_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD)
	cmake --build $(BENCH_BUILD) --target run-benchmarks

# dpkg-buildpackage in a copy of the sources inside $(DEB_BUILD), with every
# core; the package and its .changes end up in $(DEB_BUILD).
deb: deps
	bash tools/build-deb.sh $(DEB_BUILD) $(shell nproc)

install: build
	cmake --install $(BUILD)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -fv < $(BUILD)/install_manifest.txt

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
