// tavo-csv2xlsx: CSV hinein, Arbeitsmappe heraus.
#include "csv2xlsx.h"

int main(int argc, char** argv) { return Csv2Xlsx::Hauptprogramm(argc, argv); }
