# The README's two commands: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := $(if $(filter default,$(PRESET)),build,build-$(PRESET))

.PHONY: run test deps deps-run deps-deb build configure asan bench deb clean

# Only what the program needs: no test libraries, no tools. The program's
# target brings what installing it needs (icons, man page).
run: deps-run configure
	cmake --build --preset $(PRESET) --target orvane
	scripts/run-board $(BUILD_DIR)

test: build
	ctest --preset $(PRESET) --no-tests=error

deps-run:
	scripts/install-deps run

deps-deb:
	scripts/install-deps deb

deps:
	scripts/install-deps all

configure:
	cmake --preset $(PRESET)

build: deps configure
	cmake --build --preset $(PRESET)

asan:
	$(MAKE) test PRESET=asan

bench: build
	scripts/run-benchmarks $(BUILD_DIR)

# The Debian package, in the build folder: only what it holds is built.
deb: deps-deb configure
	cmake --build --preset $(PRESET) --target orvane
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf build build-debug build-asan
