# Die Tests für Windows, unter Wine ausgeführt (CMAKE_CROSSCOMPILING_EMULATOR):
# die reinen und die Skripttreiber-Tests, deren Quellen ohne POSIX auskommen,
# der Satzdekoder der Konsole, die Win32-DOS-Dienste und der GDI-Druck; dazu
# der Ende-zu-Ende-Lauf durch eine eigene Konsole (tests/windows).
# GoogleTest aus Debians Quellen (/usr/src/googletest), mit diesem Übersetzer gebaut.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

set(T ${CMAKE_SOURCE_DIR}/tests)
# Die gemeinsamen Helfer; Ordner, Dateitest und Laufwerk in ihrer Windows-Fassung.
add_library(tavo_testhilfe STATIC ${T}/common/dateien.cpp ${T}/common/dateitest_ablauf.cpp ${T}/common/druck.cpp
                                  ${T}/common/laufwerk_ablauf.cpp ${T}/common/programm.cpp ${T}/common/register.cpp
                                  ${T}/common/schirm.cpp ${T}/windows/hilfe/ordner.cpp
                                  ${T}/windows/hilfe/dateitest.cpp ${T}/windows/hilfe/laufwerk.cpp)
target_include_directories(tavo_testhilfe PUBLIC ${T} ${T}/common)
target_link_libraries(tavo_testhilfe PUBLIC tavo_programm tavo_skript GTest::gtest)

# Je Ordner die Testdateien, die auch unter Windows gelten (die übrigen
# brauchen POSIX: Prozesse, Pseudoterminals, Verzeichnisse von Hand).
set(WIN_TESTS_register liste_test satz_test sortieren_test)
set(WIN_TESTS_toolkit bildschirm_test fenster_test knopfleiste_test meldung_test menu_test)
set(WIN_TESTS_printing bereich_test bescheinigung_test kanal_test listen_test)
set(WIN_TESTS_datafiles automatisch_test csv_lesen_test import_test interaktiv_test kodierung_test schale_test
                        speichern_test wartefenster_test)
set(WIN_TESTS_platform skript_test text_test drucker/pcl_eigenschaft_test drucker/pcl_test)
foreach(name register toolkit printing datafiles platform)
  set(quellen)
  foreach(t ${WIN_TESTS_${name}})
    list(APPEND quellen ${T}/${name}/${t}.cpp)
  endforeach()
  # Mit dem Manifest des Programms: schmale Pfade der Tests sind UTF-8 wie unter Linux.
  add_executable(test_${name} ${quellen} ${CMAKE_SOURCE_DIR}/cmake/tavo.rc)
  target_link_libraries(test_${name} PRIVATE tavo_testhilfe GTest::gtest_main)
  # g++ 12 meldet in std::vector-Kopien der Tests falsche Überläufe.
  target_compile_options(test_${name} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
endforeach()

# Eigene Tests des Windows-Baus: Satzdekoder, DOS-Dienste, GDI-Druck.
file(GLOB win_quellen CONFIGURE_DEPENDS ${T}/windows/*_test.cpp)
if(win_quellen)
  add_executable(test_windows ${win_quellen} ${CMAKE_SOURCE_DIR}/cmake/tavo.rc)
  target_include_directories(test_windows PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(test_windows PRIVATE tavo_testhilfe tavo_konsolenteile GTest::gtest_main)
  target_include_directories(test_windows PRIVATE ${T}/printing)
endif()
file(GLOB konsole_quellen CONFIGURE_DEPENDS ${T}/konsole/*_test.cpp)
add_executable(test_konsole ${konsole_quellen} ${CMAKE_SOURCE_DIR}/cmake/tavo.rc)
target_link_libraries(test_konsole PRIVATE tavo_testhilfe tavo_konsolenteile GTest::gtest_main)

set(TESTHEIM ${CMAKE_CURRENT_BINARY_DIR}/heim)
file(MAKE_DIRECTORY ${TESTHEIM})
foreach(t register toolkit printing datafiles platform konsole windows)
  if(TARGET test_${t})
    gtest_discover_tests(test_${t} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "HOME=${TESTHEIM}")
  endif()
endforeach()

# Ende zu Ende: tavo.exe in der Konsole des Testprogramms.
add_executable(test_e2e_windows ${T}/windows/e2e/konsole.cpp ${T}/windows/e2e/ablauf_test.cpp)
target_link_libraries(test_e2e_windows PRIVATE GTest::gtest_main)
target_compile_definitions(test_e2e_windows PRIVATE TAVO_PROGRAMM="$<TARGET_FILE:tavo>" TAVO_QUELLEN="${CMAKE_SOURCE_DIR}")
add_dependencies(test_e2e_windows tavo)
gtest_discover_tests(test_e2e_windows WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_MODE PRE_TEST
                     DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# Messplatz (kein Test): build-win-test/messen_windows.exe unter Wine, Zahlen in bench/README.md.
add_executable(messen_windows ${T}/windows/e2e/konsole.cpp ${T}/windows/e2e/messen.cpp)
target_compile_definitions(messen_windows PRIVATE TAVO_PROGRAMM="$<TARGET_FILE:tavo>" TAVO_QUELLEN="${CMAKE_SOURCE_DIR}")
add_dependencies(messen_windows tavo)
