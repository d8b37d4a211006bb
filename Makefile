# Thin wrapper over CMake. Every target first installs the Debian packages that are missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench contact-sheet clean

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

bench: build
	@bash bench/run $(BUILD)

contact-sheet: build
	@cmake --build $(BUILD) --target kf_contact_sheet

clean:
	rm -rf $(BUILD)
