# The two front-door commands: `make run` and `make test`.
# Both install what is missing, configure and build; they are quick when nothing changed.

BUILD      := build
BUILD_ASAN := build-asan
BUILD_NONE := build-none
BUILD_FUZZ := build-fuzz
BUILD_WIN  := build-windows
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := riffwave inifile duration
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTO_WERROR=ON

.PHONY: run test deps build build-asan build-none build-fuzz deb fuzz format format-check clean windows windows-installer test-windows

# Started in a folder of its own, so the sound files it writes into its
# current folder stay out of the working tree.
run: build
	@mkdir -p $(BUILD)/run
	cd $(BUILD)/run && ../velto

test: format-check build build-asan build-none build-fuzz deb
	ctest --test-dir $(BUILD) --output-on-failure -LE e2e
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -LE e2e
	ctest --test-dir $(BUILD_NONE) --output-on-failure -L unit
	tests/e2e/session ctest --test-dir $(BUILD) --output-on-failure -L e2e
ifneq ($(VELTO_QT_WINDOWS),)
	$(MAKE) test-windows
else
	@echo "make test: the Windows part was skipped: set VELTO_QT_WINDOWS to a static Qt for MinGW-w64 (an archive or its unpacked folder; scripts/build-qt-windows makes one)"
endif

deps:
	@scripts/install-deps

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@cmake --build $(BUILD)

build-asan: deps
	@[ -f $(BUILD_ASAN)/build.ninja ] || cmake -S . -B $(BUILD_ASAN) $(CMAKE_FLAGS) -DVELTO_SANITIZE=ON
	@cmake --build $(BUILD_ASAN)

# The do-nothing platform that systems without a file of their own get,
# built here so it keeps compiling: the program and the unit tests only,
# without optimisation, which builds quickest.
build-none: deps
	@[ -f $(BUILD_NONE)/build.ninja ] || cmake -S . -B $(BUILD_NONE) -G Ninja -DVELTO_WERROR=ON -DVELTO_PLATFORM=none
	@cmake --build $(BUILD_NONE) --target velto velto_unit_tests

# The Windows installer of the Velto.exe that `make windows` builds:
# build-windows/velto-<version>-setup.exe (NSIS, resources/velto.nsi).
windows-installer: windows
	@cmake --build $(BUILD_WIN) --target installer

# The Windows program, cross-built with MinGW-w64 against the static Qt that
# VELTO_QT_WINDOWS names (a .tar.xz archive, unpacked once into the build
# folder, or an unpacked prefix): $(BUILD_WIN)/Velto.exe and the tests.
windows:
	@[ -n "$(VELTO_QT_WINDOWS)" ] || { echo "make windows: set VELTO_QT_WINDOWS to a static Qt for MinGW-w64 (an archive or its unpacked folder; scripts/build-qt-windows makes one)" >&2; exit 1; }
	@scripts/install-deps windows
	@scripts/configure-windows "$(VELTO_QT_WINDOWS)" $(BUILD_WIN)
	@cmake --build $(BUILD_WIN) --parallel 2

# The Windows tests under Wine, in a private X session and a fresh Wine
# prefix (tests/windows/wine-session).
test-windows: windows-installer
	tests/e2e/session tests/windows/wine-session ctest --test-dir $(BUILD_WIN) --output-on-failure

# The Debian package of the build, checked by lintian (errors fail it).
deb: build
	@rm -f $(BUILD)/package/velto_*.deb
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/package/velto_*.deb

# The fuzz targets, built from the same layer libraries as the program with
# clang's libFuzzer: `make test` builds them, so they never stop compiling
# unseen; `make fuzz` runs them.
build-fuzz: deps
	@[ -f $(BUILD_FUZZ)/build.ninja ] || CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DVELTO_FUZZ=ON
	@cmake --build $(BUILD_FUZZ)

# Runs each fuzz target for FUZZ_SECONDS on a copy of its committed corpus.
# A small quarantine keeps AddressSanitizer's memory, and its pauses, small.
# A crash or timeout leaves its input in fuzz/crashes/<target>/; committed,
# it is replayed by `make test` from then on.
fuzz: build-fuzz
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(BUILD_FUZZ)/corpus-$$t && \
		ASAN_OPTIONS=quarantine_size_mb=8 ./$(BUILD_FUZZ)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=1 -rss_limit_mb=2048 \
			-print_final_stats=1 -artifact_prefix=fuzz/crashes/$$t/ \
			$(BUILD_FUZZ)/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

SOURCES = git ls-files '*.cpp' '*.h' '*.c'

format:
	$(SOURCES) | xargs clang-format -i

# Fails on any tracked source that `make format` would change.
format-check: deps
	@files=$$($(SOURCES)) && [ -n "$$files" ] || { echo "format-check: no tracked sources (not a git checkout?)" >&2; exit 1; }; \
	echo "$$files" | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_NONE) $(BUILD_FUZZ) $(BUILD_WIN)
