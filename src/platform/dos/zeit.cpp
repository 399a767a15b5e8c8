// Host-Zeit als DOS-Zeitstempel, in der Ortszeit.
#include <time.h>

#include "dos_intern.h"

namespace Dos::Intern {

uint32_t AusHostZeit(long long sekunden) {
  time_t t = time_t(sekunden);
  struct tm z;
  if (localtime_r(&t, &z) == nullptr) return ZeitPacken({1980, 1, 1, 0, 0, 0});
  // tm_year counts from 1900 and tm_mon from 0.
  return ZeitPacken({z.tm_year + 1900, z.tm_mon + 1, z.tm_mday, z.tm_hour, z.tm_min, z.tm_sec});
}

}  // namespace Dos::Intern
