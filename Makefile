# Für Menschen: make, make run, make test, make bench, make fuzz, make install.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Die Makefiles von CMake rufen make verschachtelt: ohne die Zeilen
# "Entering/Leaving directory".
MAKEFLAGS += --no-print-directory

.PHONY: all run test bench fuzz install clean abhaengigkeiten bau-abhaengigkeiten windows test-windows

all: bau-abhaengigkeiten
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build build -j $(JOBS) --target tavo tavo-pcl2pdf tavo-csv2xlsx

# Startet im Vorführordner. Strg+C (Exitcode 255) und Programmende (0) sind
# beide ein gewolltes Ende: make meldet keinen Fehler.
run: all
	@[ -d build/demo ] || cp -r demo build/demo
	@cd build/demo && ../tavo; code=$$?; [ $$code -eq 0 ] || [ $$code -eq 255 ] || exit $$code

bau-abhaengigkeiten:
	@sh tools/abhaengigkeiten.sh bau

abhaengigkeiten:
	@sh tools/abhaengigkeiten.sh test

# Zwei Übersetzer, Warnungen als Fehler: g++ mit ASan und UBSan für alle
# Tests, dann clang++ für alles (auch Benchmarks und Fuzzer) mit seinen Tests.
test: abhaengigkeiten
	cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTAVO_SANITIZE=ON -DTAVO_TESTS=ON -DTAVO_WERROR=ON >/dev/null
	cmake --build build-san -j $(JOBS)
	cd build-san && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DTAVO_TESTS=ON \
	  -DTAVO_BENCH=ON -DTAVO_FUZZ=ON -DTAVO_WERROR=ON >/dev/null
	cmake --build build-clang -j $(JOBS)
	cd build-clang && ctest --output-on-failure -j $(JOBS)

bench: abhaengigkeiten
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVO_TESTS=OFF -DTAVO_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@mkdir -p build-bench/ergebnisse
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b" \
	  --benchmark_out=build-bench/ergebnisse/$$(basename $$b).json --benchmark_out_format=json || exit 1; done

fuzz: abhaengigkeiten
	@JOBS=$(JOBS) sh tools/fuzz.sh

install: all
	install -d $(DESTDIR)$(PREFIX)/bin $(DESTDIR)$(PREFIX)/share/man/man1
	install -m 755 build/tavo $(DESTDIR)$(PREFIX)/bin/tavo
	install -m 755 build/tavo-pcl2pdf $(DESTDIR)$(PREFIX)/bin/tavo-pcl2pdf
	install -m 755 build/tavo-csv2xlsx $(DESTDIR)$(PREFIX)/bin/tavo-csv2xlsx
	install -m 644 doc/tavo.1 $(DESTDIR)$(PREFIX)/share/man/man1/tavo.1
	install -m 644 doc/tavo-pcl2pdf.1 $(DESTDIR)$(PREFIX)/share/man/man1/tavo-pcl2pdf.1
	install -m 644 doc/tavo-csv2xlsx.1 $(DESTDIR)$(PREFIX)/share/man/man1/tavo-csv2xlsx.1

clean:
	rm -rf build build-san build-clang build-bench build-fuzz build-win build-win-test

# Windows: tavo.exe statisch mit MinGW-w64 und das Paket tavo-windows.zip
# (build-win/); make test-windows führt die Windows-Tests unter Wine aus.
windows:
	@sh tools/abhaengigkeiten.sh windows
	cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTAVO_TESTS=OFF -DTAVO_WERROR=ON >/dev/null
	cmake --build build-win -j $(JOBS) --target paket

test-windows:
	@sh tools/abhaengigkeiten.sh windows-test
	cmake -S . -B build-win-test -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTAVO_TESTS=ON -DTAVO_WERROR=ON >/dev/null
	cmake --build build-win-test -j $(JOBS)
	@sh tools/wine_tests.sh build-win-test $(JOBS)
