# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps bench-deps package-deps fuzz-deps configure build run test bench package fuzz test-sanitize clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELFIN_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/pelfin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

bench-deps:
	@./scripts/install-deps --bench

bench: bench-deps build
	@rm -rf $(BUILD)/bench-results && mkdir -p $(BUILD)/bench-results
	@set -e; for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json --benchmark_out_format=json; done
	@bench/startup/startup.sh $(BUILD) 15 | tee $(BUILD)/bench-results/startup.txt
	@bench/summary.sh bench/comparisons.tsv $(BUILD)/bench-results $(BUILD)/bench-results/startup.txt

package-deps:
	@./scripts/install-deps --package

# A Debian package of the programs and their data in build/package/ (CPack, prefix /usr).
package: package-deps build
	@cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/pelfin_*.deb

# The readers' fuzzers (tests/fuzz), built with clang, libFuzzer and the sanitizers into
# their own folder, each run for FUZZ_SECONDS, FUZZ_JOBS at a time. Findings land in
# $(FUZZ_BUILD)/findings/<harness>/.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_JOBS    ?= 6
# GCC's -fsanitize=undefined leaves float-cast-overflow out (clang's takes it in); named for both.
SANITIZE_FLAGS = -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer

fuzz-deps:
	@./scripts/install-deps --fuzz

fuzz: fuzz-deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELFIN_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_C_FLAGS=$(SANITIZE_FLAGS) -fsanitize=fuzzer-no-link" \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS) -fsanitize=fuzzer-no-link" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target pelfin_fuzzers
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The whole test suite built with AddressSanitizer and UBSan (GCC) in its own folder. Leaks
# are reported except those inside system libraries named in tests/sanitizer/lsan.supp, and
# the false reports on system libraries named in tests/sanitizer/asan.supp. A small
# quarantine keeps the sanitizer's own memory from counting against the readers' bound.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/asan.supp:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:quarantine_size_mb=16 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_C_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
