// DOS-Zeitstempel: Datum im oberen Wort (Jahr - 1980, Monat, Tag), Uhrzeit im
// unteren (Stunde, Minute, Sekunden / 2).
#include "platform/dos.h"

namespace Dos {

uint32_t ZeitPacken(const ZeitTeile& t) {
  if (t.Jahr < 1980) return uint32_t((1u << 5) | 1u) << 16;  // 1.1.1980 0:00
  if (t.Jahr > 2107) return ZeitPacken({2107, 12, 31, 23, 59, 58});
  uint32_t datum = uint32_t(t.Jahr - 1980) << 9 | uint32_t(t.Monat & 15) << 5 | uint32_t(t.Tag & 31);
  uint32_t zeit = uint32_t(t.Stunde & 31) << 11 | uint32_t(t.Minute & 63) << 5 | uint32_t((t.Sekunde / 2) & 31);
  return datum << 16 | zeit;
}

ZeitTeile ZeitEntpacken(uint32_t s) {
  uint32_t datum = s >> 16, zeit = s & 0xFFFF;
  return {int(1980 + (datum >> 9)), int((datum >> 5) & 15), int(datum & 31),
          int(zeit >> 11), int((zeit >> 5) & 63), int((zeit & 31) * 2)};
}

}  // namespace Dos
