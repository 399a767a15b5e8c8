// Die gemeinsamen Helfer aller Tests gegen den Skripttreiber, in einem Stück,
// mit den Modulen, die die Tests gewöhnlich brauchen.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/datei.h"
#include "datafiles/intern.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_ersetzen.h"
#include "platform/lpt.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "printing/druck.h"
#include "register/bank.h"
#include "shell/tavo.h"
#include "toolkit/inout.h"

#include "dateitest.h"
#include "druck.h"
#include "ordner.h"
#include "programm.h"
#include "register.h"
#include "schirm.h"
