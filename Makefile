# Quick start: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
BUILD := build/default

.PHONY: all deps build play test test-default test-asan bench fuzz clean

all: build

deps:
	@./scripts/deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	@$(BUILD)/app/garrison $(ARGS)

test-default: build
	@ctest --preset default -j $(JOBS)

# The sanitizer build runs the same tests again (the save-file mutation test
# and the routine stress test among them).
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

test: test-default test-asan

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Fuzzes the save-file reader for FUZZ_SECONDS (default 60); needs clang++.
fuzz: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target fuzz

clean:
	rm -rf build
