# Front door. `make play` and `make test` do all the set-up on a fresh Debian 12.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
RELEASE_TESTS := build/release-tests
FUZZ := build/fuzz
WEB := build/web
WEB_SITE := $(WEB)/site
# Where a phone on the same network finds it: HOST=0.0.0.0 make web-serve.
HOST ?= 127.0.0.1
PORT ?= 8080
FUZZ_TARGETS := save_loader store_opener game_config game_settings tuning
# Each target stops at whichever comes first; override for a longer hunt.
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 120
# At most this many build jobs: the instrumented build is heavy on memory.
FUZZ_JOBS ?= 6
CMAKE_FLAGS := -G Ninja -Wno-dev

.PHONY: play test test-release bench fuzz deps build-release build-debug clean web web-serve web-test

deps:
	./scripts/install-deps.sh

# Only the game: the benchmarks are `make bench`'s to build.
build-release: deps
	cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DOVORUN_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target ovorun

build-debug: deps
	cmake -S . -B $(DEBUG) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DOVORUN_SANITIZE=ON -DOVORUN_BENCH=OFF
	cmake --build $(DEBUG) -j $(JOBS)

play: build-release
	./$(RELEASE)/app/ovorun $(ARGS)

test: build-debug
	./scripts/check-includes.sh
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)
	./scripts/bot-check.sh $(DEBUG)/app/ovorun 3

# The same tests without the sanitizers, optimised: several times faster than `make test`.
test-release: deps
	cmake -S . -B $(RELEASE_TESTS) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DOVORUN_BENCH=OFF
	cmake --build $(RELEASE_TESTS) -j $(JOBS)
	ctest --test-dir $(RELEASE_TESTS) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DOVORUN_TESTS=OFF -DOVORUN_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# libFuzzer with ASan + UBSan (clang). Inputs it finds new are kept in the
# build folder, not in the committed seeds; a crash leaves its input there too
# (crash-*) and fails the target.
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DOVORUN_FUZZ=ON -DOVORUN_TESTS=OFF -DOVORUN_BENCH=OFF
	cmake --build $(FUZZ) -j $(FUZZ_JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		echo "== fuzz_$$t"; \
		mkdir -p $(FUZZ)/corpus/$$t $(FUZZ)/artifacts/$$t || exit 1; \
		./$(FUZZ)/fuzz/fuzz_$$t -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ)/artifacts/$$t/ $(FUZZ)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The game as a web page (WebAssembly, WebGL 2) from Debian's own packages; the
# libraries are built once into ~/.cache/ovorun-web (scripts/build-web-deps.sh).
web:
	./scripts/install-deps.sh --web
	./scripts/build-web-deps.sh
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS) --target ovorun
	mkdir -p $(WEB_SITE)
	cp web/index.html $(WEB)/app/ovorun.js $(WEB)/app/ovorun.wasm $(WEB)/app/ovorun.data $(WEB_SITE)/
	@echo "web build: $(WEB_SITE) (ovorun.wasm $$(gzip -9c $(WEB_SITE)/ovorun.wasm | wc -c) bytes gzipped)"

web-serve: web
	python3 scripts/web-serve.py $(WEB_SITE) --host $(HOST) --port $(PORT)

# Two bot levels in headless Chromium at a phone's viewport, a reload, a screenshot of Play.
web-test: web
	node --experimental-websocket web/smoke-test.mjs $(WEB_SITE) $(WEB)/play.png

clean:
	rm -rf build
