# Everyday commands. Each target that needs packages runs scripts/install-deps first, with the
# groups of packages it uses (the table is in that script).
SHELL := /bin/bash
JOBS ?= $(shell nproc)
NATIVE := build/native
ASAN := build/asan
CLANG := build/clang
DEPS := scripts/install-deps

.PHONY: all deps test-deps native asan clang test unit quick check assets assets-check bench bench-native bench-content \
  bench-fuzz format clean

all: native

# Every group.
deps:
	@$(DEPS)

# What make test's targets use, in one go, so that a fresh machine updates its package lists once.
test-deps:
	@$(DEPS) native clang art web browser engines hosting sdl

native:
	@$(DEPS) native
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

asan:
	@$(DEPS) native
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTANYORA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# The core, the front-end layer and tanyora-sim built by clang with its stricter warnings.
clang:
	@$(DEPS) clang
	@CXX=clang++ cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=Debug -DTANYORA_TESTS=OFF -DTANYORA_STRICT=ON >/dev/null
	@cmake --build $(CLANG) -j $(JOBS)

# Unit and integration tests, plain and under ASan+UBSan, and the sim scenarios.
unit: native asan
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# The plain build's tests less the slow ones (the content gate's build of its own, the kill test).
quick: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS) -LE slow

# One test or a group in the plain build: make check T='Content*' (a GoogleTest filter over every
# test ctest knows; T=sim_scenarios runs that one).
check:
	@[ -n '$(T)' ] || { echo "usage: make check T=FILTER, e.g. T='Content*' or T=PlayScreen.DispatchByLevel" >&2; exit 2; }
	@$(MAKE) --no-print-directory native
	@scripts/check $(NATIVE) '$(T)' $(JOBS)

# Sprites, fonts and sounds, made from tools/ into build/assets.
assets:
	@$(DEPS) art
	@tools/build-assets build/assets

assets-check: assets
	@tools/check-assets build/assets

test: test-deps unit clang assets-check sdl-smoke browser-test engine-test site-check host-test setup-test content-same

# Benchmarks measure; tests never time anything.
bench: bench-native bench-web bench-fuzz

# Every guess of the blind playtests in tests/playtests typed into the game through tanyora-sim:
# writes the shares of right answers accepted into docs/CONTENT.md (build/bench-content: each
# refusal and each wrong acceptance).
bench-content: native
	@mkdir -p build/bench-content
	@/usr/bin/python3 bench/content/run.py $(NATIVE)/tanyora-sim tests/playtests docs/CONTENT.md build/bench-content/report.txt

# The native core's frames, speed and memory over hours; writes its section of docs/PERFORMANCE.md.
bench-native:
	@$(DEPS) bench
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTANYORA_TESTS=OFF -DTANYORA_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS) --target tanyora_bench tanyora-soak tanyora-sim
	@/usr/bin/python3 bench/native.py build/bench docs/PERFORMANCE.md

# The long runs of what make test runs briefly, each from a new seed (printed): a million frames of
# random scripts under ASan and UBSan, each libFuzzer target (clang) for a minute, and 500 kills of
# a game winning levels.
bench-fuzz: native asan
	@$(DEPS) fuzz
	@seed=$$(date +%s); echo "random scripts, seed $$seed"; \
	  $(ASAN)/tanyora-fuzz-scripts --seed $$seed --frames 1000000 --keep $(ASAN)/fuzz-long.sim
	@tests/fuzz/libfuzzer.sh 60 build/fuzz
	@seed=$$(date +%s); echo "kill test, seed $$seed"; \
	  /usr/bin/python3 tests/kill/kill.py $(NATIVE)/tanyora-sim --kills 500 --seed $$seed

# Formats the C++ sources with the repository's .clang-format.
format:
	@$(DEPS) format
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

# --- web build (platform/web) ---
WEB := build/web
EMENV := NODE_PATH=/usr/share/nodejs

.PHONY: web serve browser-test engine-test host-test setup-test bench-web site-check repro-check content-same

# The web app into build/web/site (core, shell and the art build).
web:
	@$(DEPS) web
	@$(EMENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(EMENV) cmake --build $(WEB) -j $(JOBS)

# The native and web builds embed the same content tables.
content-same: native web
	@tests/build/content_same.sh $(NATIVE) $(WEB)

# The site names neither the folder it was built from nor the one it was built in.
site-check: web
	@tests/build/site_paths.sh $(WEB)/site . $(WEB)

# The working tree built in two other folders, web and native: every file of the two sites, and
# tanyora-sim, the same byte for byte (about a minute on 6 cores).
repro-check:
	@$(DEPS) web native
	@tests/build/repro.sh $(JOBS)

# Serves the web app, by default on port 8000 of every interface, so that a phone on the same
# network can play it: make serve PORT=8080 HOST=127.0.0.1. Only a PORT or HOST given on the
# command line counts (some shells export HOST as the machine's name).
SERVE_PORT := $(if $(filter command line,$(origin PORT)),$(PORT),8000)
SERVE_HOST := $(if $(filter command line,$(origin HOST)),$(HOST),0.0.0.0)
serve: web
	@/usr/bin/python3 platform/web/serve.py --port '$(SERVE_PORT)' --host '$(SERVE_HOST)' $(WEB)/site

# Playwright tests with Debian's chromium against a server on a free port; shots in build/browser-shots.
browser-test: web
	@$(DEPS) browser
	@tests/browser/run.sh

# Debian's nginx, Apache and Caddy, each from its stock configuration with its file of deploy/, and
# serve.py, over a copy of the site on free ports (HTTPS and HTTP/2 with a certificate made for the
# run): each file's headers, revalidation, and the game in Chromium online and offline.
host-test: web
	@$(DEPS) hosting
	@node --test --test-concurrency=1 tests/hosting/*.test.mjs

# scripts/install-deps where it cannot or must not install (no apt-get, TANYORA_NO_INSTALL=1).
setup-test:
	@$(DEPS) browser
	@node --test tests/setup/*.test.mjs

# The web build in Chromium, Firefox ESR and WebKitGTK (under Xvfb, with a PulseAudio null sink);
# shots in build/engine-shots.
engine-test: web
	@$(DEPS) engines
	@tests/engines/with-env.sh node --test --test-concurrency=1 tests/engines/engines.test.js

# The web build's first visit, the core's start, its frames at 1x and 4x CPU beside a one-rectangle
# page, its JavaScript allocations a frame, Lighthouse's mobile audit and each engine's frames shown
# on the play screen; each writes its section of docs/PERFORMANCE.md. BASE_SITE=DIR (a site built
# from another commit; BASE_LABEL says which) puts that core's start beside this one's.
bench-web: web
	@$(DEPS) engines
	@[ -d bench/web/node_modules/lighthouse ] || (cd bench/web && npm install --no-audit --no-fund --silent)
	@node bench/web/first_visit.mjs $(WEB)/site $(WEB)/bench-pages docs/PERFORMANCE.md
	@node bench/web/start.mjs $(WEB)/site docs/PERFORMANCE.md $(BASE_SITE) $(if $(BASE_SITE),'$(BASE_LABEL)')
	@node bench/web/frames.mjs $(WEB)/site $(WEB)/bench-pages docs/PERFORMANCE.md
	@node bench/web/alloc.mjs $(WEB)/site $(WEB)/bench-pages docs/PERFORMANCE.md
	@node bench/web/lighthouse.mjs $(WEB)/site docs/PERFORMANCE.md
	@tests/engines/with-env.sh node bench/web/engines.mjs $(WEB)/site $(WEB)/bench-pages docs/PERFORMANCE.md

# --- desktop build (platform/sdl) ---
.PHONY: play sdl-smoke

# The game in a native SDL2 window, with the art build in build/sdl/assets.
play:
	@$(DEPS) sdl
	@platform/sdl/prepare.sh build/sdl
	build/sdl/tanyora-sdl build/sdl/assets

# The SDL build under Xvfb through title, level map, play screen and back key (shots in
# build/sdl-shots), then its input around message boxes and the interstitial, and from a keyboard;
# then its save: a data folder another copy holds, a notice in the window.
sdl-smoke:
	@$(DEPS) sdl
	@platform/sdl/prepare.sh build/sdl >/dev/null
	@tests/sdl/smoke.sh build/sdl
	@tests/sdl/input.sh build/sdl
	@tests/sdl/saves.sh build/sdl
