# Thin wrapper over CMake: `make run`, `make test`, `make screenshots`, `make bench`, and the checks
# `make sanitize`, `make fuzz`, `make tidy` and `make format`.
BUILD_DIR ?= build
TEST_DIR ?= build-test
BENCH_DIR ?= build-bench
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
TIDY_DIR ?= build-tidy
FUZZ_SECONDS ?= 60
# The largest compile takes 1.5 GB (the QML type registrations; most take under 0.8 GB): a job for
# each core, but no more jobs than the memory free at the start holds at that size.
JOBS ?= $(shell awk -v cores="$$(nproc)" '/^MemAvailable:/ { jobs = int($$2 / 1572864); \
	if (jobs > cores) jobs = cores; print (jobs < 1 ? 1 : jobs) }' /proc/meminfo)
# CI treats warnings as errors; local builds only show them.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
# The tests build in a folder of their own at lighter flags, locally as in CI: -O1 compiles in
# about half the time of -O2 with full debug information, and without debug information a tenth
# faster again (a failed check names its file and line all the same, and `make sanitize` keeps line
# tables for its stack traces). The application that `make run` and `make install` build keeps
# -O2 -g.
TEST_FLAGS ?= -O1 -g0 -DNDEBUG

# Picks Ninja for a new build folder once the dependencies are installed; an existing folder
# keeps the generator it was made with.
configure = generator=""; \
	if [ ! -f $(1)/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi; \
	cmake -S . -B $(1) $$generator $(2)

.PHONY: deps build build-tests run test screenshots bench install deb sanitize fuzz tidy tidy-changed format clean

deps:
	./scripts/install-deps.sh

configure-build = $(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON \
	-DQUORVALE_WERROR=$(WERROR))
configure-test = $(call configure,$(TEST_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON \
	-DQUORVALE_WERROR=$(WERROR) -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(TEST_FLAGS)")

build: deps
	$(configure-build)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The tests at their flags; `make test` compiles the benchmarks beside them.
build-tests: deps
	$(configure-test)
	cmake --build $(TEST_DIR) -j $(JOBS)

# Builds the application and what it loads, not the tests beside it.
run: deps
	$(configure-build)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvale
	$(BUILD_DIR)/app/quorvale

# Tests at a time: most wait for timers and windows rather than compute, but more tests than cores
# are not yet shown to keep the timed interface tests steady, so one a core unless told.
TEST_JOBS ?= $(JOBS)
# The benchmarks compile meanwhile, behind the tests in the processor's queue, and fail the run when
# one no longer builds. A failed run ends with the failed tests' output again, where a log kept by
# its end shows it.
test: build-tests
	cd $(TEST_DIR) && { nice -n 10 cmake --build . -j $(JOBS) --target benchmarks >benchmarks.log 2>&1 & \
		benchmarks=$$!; QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS) --timeout 300; \
		tests=$$?; wait $$benchmarks || { grep -A 3 -m 20 -E 'error|undefined reference' benchmarks.log; \
			echo "The benchmarks no longer build (the whole log: $(TEST_DIR)/benchmarks.log)"; exit 1; }; \
		[ $$tests -eq 0 ] || { $(CURDIR)/scripts/failed-tests-output.sh; exit 1; }; }

# Installs both programs through the install rules into the user's prefix: the menu entries, the
# icons, the AppStream data and the manual pages with them (the application writes the user's login
# entry at its first start); then registers "quorvale://" links.
PREFIX ?= $(HOME)/.local
install: deps
	$(configure-build)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvale quorvale-widgets
	cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	./scripts/register-desktop.sh "$(PREFIX)"

# The Debian package, in a build folder of its own at Debian's flags (scripts/build-deb.sh).
deb: deps
	JOBS=$(JOBS) ./scripts/build-deb.sh

screenshots: build-tests
	QT_QPA_PLATFORM=offscreen $(TEST_DIR)/tests/app/quorvale_screenshots $(TEST_DIR)/screenshots
	QT_QPA_PLATFORM=offscreen $(TEST_DIR)/tests/widgets/widget_screenshots $(TEST_DIR)/screenshots

bench:
	./scripts/install-deps.sh --bench
	$(call configure,$(BENCH_DIR),-DCMAKE_BUILD_TYPE=Release -DQUORVALE_BUILD_TESTS=OFF -DQUORVALE_BUILD_BENCH=ON)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash -o pipefail -c './scripts/run-benchmarks.sh $(BENCH_DIR) | tee $(BENCH_DIR)/bench.log'

# Every test program under AddressSanitizer and UndefinedBehaviorSanitizer: the tests labelled
# "program" (tests/CMakeLists.txt), with the database they need; `make test` checks the scripts and
# the install rules. The sanitizers find faults at -O1 as well, and line tables are enough for
# their stack traces.
ASAN_FLAGS ?= -O1 -g1 -DNDEBUG
SANITIZER_OPTIONS := UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/scripts/ubsan.supp \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
sanitize: deps
	$(call configure,$(ASAN_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON -DQUORVALE_BUILD_ASAN=ON \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(ASAN_FLAGS)")
	cmake --build $(ASAN_DIR) -j $(JOBS) --target $$(grep -rhoP 'quorvale_add_test\(\K\w+' tests)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_OPTIONS) \
		ctest --output-on-failure -j $(JOBS) --timeout 600 -L '^program$$'

# Each libFuzzer program for FUZZ_SECONDS, built with clang.
fuzz: deps
	export CXX=clang++; $(call configure,$(FUZZ_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=OFF -DQUORVALE_BUILD_FUZZ=ON)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# clang-tidy (.clang-tidy) and clazy over every source, in a build folder that is only configured
# (scripts/tidy.sh says what it reads at once).
tidy:
	./scripts/install-deps.sh --tidy
	JOBS=$(JOBS) ./scripts/tidy.sh $(TIDY_DIR) all

# The same over the sources the last landed change touches (since TIDY_BASE), for CI: a source
# takes 15-60 s, so the first TIDY_MAX of them keep the step to a minute or two.
TIDY_BASE ?= HEAD^1
TIDY_MAX ?= 5
tidy-changed:
	./scripts/install-deps.sh --tidy
	JOBS=$(JOBS) ./scripts/tidy.sh $(TIDY_DIR) changed $(TIDY_BASE) $(TIDY_MAX)

format:
	./scripts/check-format.sh --fix

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(BENCH_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(TIDY_DIR)
