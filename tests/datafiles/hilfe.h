// Die Helfer liegen gemeinsam in tests/common.
#pragma once

#include "common/hilfe.h"
