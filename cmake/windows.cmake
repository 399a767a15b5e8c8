# Windows: ein statisch gebundenes tavo.exe, das nur Windows' eigene DLLs
# braucht. Die Schichten über der PC-Schicht sind dieselben Quellen wie unter
# Linux; darunter stehen die Win32-Treiber: Konsole (src/platform/konsole),
# DOS-Dienste (src/platform/dos_win), Drucker über die Warteschlange
# (src/platform/drucker_win). Der PCL-Leser ist derselbe wie beim PDF-Drucker.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# Ungebrauchte Funktionen fallen beim Binden weg (kleineres tavo.exe).
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

tavo_schicht(tavo_plattform
  ORDNER src/platform src/platform/dos src/platform/drucker src/platform/dos_win src/platform/drucker_win
  NUR "src/platform/([a-z_]+|dos/(namen|treffer|zeitstempel)|drucker/(pcl|lpt_skript)|dos_win/[a-z_]+|drucker_win/[a-z_]+)\\.cpp$")
target_link_libraries(tavo_plattform PUBLIC winspool gdi32)
tavo_schicht(tavo_konsolenteile ORDNER src/platform/konsole src/platform/terminal
  NUR "/(konsole/satzdekoder|konsole/zeichensatz_konsole|terminal/eingabepolitik|terminal/mindestgroesse)\\.cpp$" UNTEN tavo_plattform)
tavo_schicht(tavo_konsole ORDNER src/platform/konsole AUSSER "/(satzdekoder|zeichensatz_konsole)\\.cpp$" UNTEN tavo_konsolenteile)
tavo_schicht(tavo_skript ORDNER src/platform/script UNTEN tavo_plattform)
# Ohne libxlsxwriter: Arbeitsmappen schreibt diese Fassung nicht (nur CSV).
tavo_schicht(tavo_programm
  ORDNER src/toolkit src/register src/datafiles src/printing src/shell
  AUSSER "src/shell/main\\.cpp$" "src/datafiles/xlsx_schreiben\\.cpp$"
  UNTEN tavo_plattform)

# Das Manifest: Windows 10/11, UTF-8 als Codepage des Prozesses (die
# Befehlszeile kommt dann als UTF-8 an, wie unter Linux).
enable_language(RC)
add_executable(tavo src/shell/main.cpp cmake/tavo.rc)
target_link_libraries(tavo PRIVATE tavo_programm tavo_konsole)
set_target_properties(tavo PROPERTIES OUTPUT_NAME tavo SUFFIX .exe)

# Wächter der Schichten wie unter Linux: jede Treiberschicht bindet mit allem
# unter ihr vollständig.
foreach(schicht tavo_plattform tavo_konsolenteile tavo_konsole tavo_skript)
  add_executable(schichten_${schicht} tools/schichten.cpp)
  target_link_libraries(schichten_${schicht} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${schicht}>")
endforeach()

# Das Paket für das Schulbüro: tavo.exe, die Beispieldaten, LIESMICH.TXT.
set(PAKET ${CMAKE_BINARY_DIR}/paket)
add_custom_target(paket ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PAKET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAKET}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavo> ${PAKET}/tavo.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/demo/9798.TVO ${CMAKE_SOURCE_DIR}/demo/TAVO.INI ${PAKET}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/doc/LIESMICH.TXT ${PAKET}/LIESMICH.TXT
  COMMAND ${CMAKE_COMMAND} -E chdir ${PAKET} ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/tavo-windows.zip --format=zip
          tavo.exe 9798.TVO TAVO.INI LIESMICH.TXT
  DEPENDS tavo ${CMAKE_SOURCE_DIR}/doc/LIESMICH.TXT
  VERBATIM)

if(TAVO_TESTS)
  enable_testing()
  include(${CMAKE_SOURCE_DIR}/cmake/windows_tests.cmake)
endif()
