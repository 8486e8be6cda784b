# The two commands of the README: `make run` and `make test`. Each installs what is missing first.
JOBS ?= $(shell nproc)
SCRIPT ?=

.PHONY: deps run test bench build-release build-debug clean

deps:
	@tools/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

run: build-release
	@build/release/player/jubble $(SCRIPT)

test: build-debug
	@ctest --preset debug -j $(JOBS)

bench: build-release
	@build/release/bench/jubble-bench

clean:
	rm -rf build
