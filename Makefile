# make test      install missing packages, build everything, run every test
# make run       build what the main job runs, then run it
# make test SANITIZE=1   every test again, built with ASan and UBSan in build-sanitize/
#                        (leaks inside third-party libraries: tests/sanitizers/lsan.supp)
# make test TEST_LABELS='engine|xml'   only the tests with these CTest labels
SANITIZE ?= 0
JOBS ?= $(shell nproc)
# Most tests wait on X servers, windows and child processes rather than
# compute (CTest on two cores keeps them below a quarter busy), so twice as
# many run at once as there are cores.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
# The benchmarks and the screenshot tools are not tests: the sanitizer build
# leaves them out.
CMAKE_FLAGS += -DVELKARO_SANITIZE=ON -DVELKARO_BUILD_BENCHMARKS=OFF -DVELKARO_BUILD_SCREENSHOT_TOOLS=OFF \
	-DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
endif
TEST_LABELS ?=

# What the README's first section uses: "make run" builds the four programs
# with their configurations and configuration_resources/ (template, help
# pages, the binding sheet's stylesheet and pictures), and no tests.
RUN_TARGETS ?= Velkaro VelkaroEditor velkaro-replay velkaro-resave binding_sheet_resources

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) $(if $(TEST_LABELS),-L '$(TEST_LABELS)',)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	sh scripts/run-main.sh $(BUILD)

bench: build
	sh scripts/run-bench.sh $(BUILD)

clean:
	rm -rf build build-sanitize
