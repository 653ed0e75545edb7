# The README's two commands: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := $(if $(filter default,$(PRESET)),build,build-$(PRESET))

.PHONY: run test deps build asan bench clean

run: build
	scripts/run-board $(BUILD_DIR)

test: build
	ctest --preset $(PRESET)

deps:
	scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

asan:
	$(MAKE) test PRESET=asan

bench: build
	scripts/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf build build-debug build-asan
