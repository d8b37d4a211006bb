# Thin wrapper over CMake. Every target first installs the Debian packages that are missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench contact-sheet clean
.PHONY: test-sanitize fuzz
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kelpfrazzle

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory fuzz

# Every unit test again, built with AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKF_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -E '^e2e[.]'

# The picture and sound loaders under libFuzzer (clang), FUZZ_SECONDS each, seeded from the generated data folder.
fuzz: build
	@KF_WITH_FUZZ=1 bash scripts/install-deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKF_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kf_fuzz_image kf_fuzz_sound
	@bash tests/fuzz/run $(FUZZ_BUILD) $(BUILD)/data $(FUZZ_SECONDS)

bench: build
	@bash bench/run $(BUILD)

contact-sheet: build
	@cmake --build $(BUILD) --target kf_contact_sheet

clean:
	rm -rf $(BUILD)
	rm -rf $(SANITIZE_BUILD) $(FUZZ_BUILD)
