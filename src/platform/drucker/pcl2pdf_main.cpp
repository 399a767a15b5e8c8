// tavo-pcl2pdf: PCL 5 hinein, PDF heraus.
#include "pcl2pdf.h"

int main(int argc, char** argv) { return Pcl2Pdf::Hauptprogramm(argc, argv); }
