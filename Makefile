# Thin wrapper over CMake: `make run`, `make test`, `make screenshots`, `make bench`.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)

# Picks Ninja for a new build folder once the dependencies are installed; an existing folder
# keeps the generator it was made with.
configure = generator=""; \
	if [ ! -f $(1)/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi; \
	cmake -S . -B $(1) $$generator $(2)

.PHONY: deps build run test screenshots bench install clean

deps:
	./scripts/install-deps.sh

build: deps
	$(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/quorvale

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# Registers the built application with the desktop: menu entry, icon and "quorvale://" links.
install: build
	./scripts/install-desktop.sh $(BUILD_DIR)/app/quorvale

screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/app/quorvale_screenshots $(BUILD_DIR)/screenshots

bench: deps
	$(call configure,$(BENCH_DIR),-DCMAKE_BUILD_TYPE=Release -DQUORVALE_BUILD_TESTS=OFF -DQUORVALE_BUILD_BENCH=ON)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/run-benchmarks.sh $(BENCH_DIR)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
