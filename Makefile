# Everyday commands. Each target that needs packages runs scripts/install-deps first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
NATIVE := build/native
ASAN := build/asan

.PHONY: all deps native asan test unit assets assets-check clean

all: native

deps:
	@scripts/install-deps

native: deps
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTANYORA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# Unit and integration tests, plain and under ASan+UBSan, and the sim scenarios.
unit: native asan
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# Sprites, fonts and sounds, made from tools/ into build/assets.
assets: deps
	@tools/build-assets build/assets

assets-check: assets
	@tools/check-assets build/assets

test: unit assets-check

clean:
	rm -rf build
