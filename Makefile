# SPDX-License-Identifier: MIT
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-sanitize fuzz package clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Start the program on a virtual one with:"; \
	  echo "  xvfb-run -a $(BUILD)/bin/velmar"; \
	  exit 1; \
	fi
	$(BUILD)/bin/velmar

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DVELMAR_SANITIZE=ON -DVELMAR_BUILD_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) --timeout 900

# Every libFuzzer target for FUZZ_SECONDS each (default 60); see scripts/fuzz.
fuzz: deps
	scripts/fuzz

# The Debian package velmar_<version>_<arch>.deb, in $(BUILD)/, judged by lintian where it is
# installed: an error fails the target.
package: build
	cmake --build $(BUILD) --target package
	@deb=$$(ls -t $(BUILD)/velmar_*.deb | head -n 1); \
	if command -v lintian >/dev/null; then \
	  echo "lintian $$deb"; lintian --fail-on error "$$deb"; \
	else \
	  echo "lintian is not installed; $$deb was not checked"; \
	fi

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
