# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps bench-deps package-deps configure build run test bench package clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELFIN_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/pelfin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench-deps:
	@./scripts/install-deps --bench

bench: bench-deps build
	@set -e; for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

package-deps:
	@./scripts/install-deps --package

# A Debian package of the programs and their data in build/package/ (CPack, prefix /usr).
package: package-deps build
	@cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/pelfin_*.deb

clean:
	rm -rf $(BUILD)
