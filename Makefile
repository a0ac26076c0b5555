BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: run test sanitize deps configure build program edit-sequences

# The program alone (its libraries and the runtime tree beside it): a user
# who only wants to run it does not wait for the tests and benchmarks,
# which `make test` builds.
run: program
	cd $(BUILD)/bin && ./kelvora

program: configure
	cmake --build $(BUILD) --target kelvora -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The long form of the edit-sequence test: SEQUENCES (300) seeded
# sequences of edits over the three examples and the generated project of
# 81 boards (PROJECT=<name>: over that one alone, e.g. Generated), each
# saved and compared with a fresh open of its save; it ends with how
# many differ, grouped by the first kind of difference. Run it before
# every stop that touches an edit path. FIRST_SEED=<n> draws sequences
# from seed n on instead of 1000 (new sequences, not the ones run before).
SEQUENCES ?= 300
PROJECT ?=
FIRST_SEED ?= 1000
edit-sequences: configure
	cmake --build $(BUILD) --target test_editsagainstfreshopen -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen KELVORA_RUNTIME=$(CURDIR)/$(BUILD)/bin \
	  KELVORA_EDIT_SEQUENCES=$(SEQUENCES) KELVORA_EDIT_PROJECT=$(PROJECT) KELVORA_EDIT_FIRST_SEED=$(FIRST_SEED) QTEST_FUNCTION_TIMEOUT=86400000 \
	  bin/test_editsagainstfreshopen -maxwarnings 0 longForm

deps:
	./scripts/install-deps

# Line tables only (-g1): backtraces keep their files and lines, and the
# build spends about a quarter less compiling than with full debug info.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The tests again, built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own: a leak or any
# sanitizer report fails. -O1 and line tables keep the build cheap and the
# reports readable; building with clang also keeps the code clang-clean.
# Its libraries are built without unity batches (KELVORA_UNITY=OFF), so
# every unit compiles on its own there: a unit that leans on a header
# another unit of its batch included fails. Measured on two folders (59
# units), the libraries then take about two thirds more compile time (CPU),
# some 3 minutes more on two cores for the whole build.
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVORA_BENCH=OFF -DKELVORA_TEST_TIMEOUT_SCALE=5 -DKELVORA_UNITY=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
