#include "shell/tavo.h"

int main() { Tavo::Programm(); }
