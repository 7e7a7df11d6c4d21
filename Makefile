# The two front-door commands: `make run` and `make test`.
# Both install what is missing, configure and build; they are quick when nothing changed.

BUILD      := build
BUILD_ASAN := build-asan
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps build build-asan unit e2e format clean

run: build
	./$(BUILD)/velto

test: build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -LE e2e
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -LE e2e
	tests/e2e/session ctest --test-dir $(BUILD) --output-on-failure -L e2e

deps:
	@scripts/install-deps

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@cmake --build $(BUILD)

build-asan: deps
	@[ -f $(BUILD_ASAN)/build.ninja ] || cmake -S . -B $(BUILD_ASAN) $(CMAKE_FLAGS) -DVELTO_SANITIZE=ON
	@cmake --build $(BUILD_ASAN)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
