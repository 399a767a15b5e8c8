// Die fertige Datei von cairo noch einmal kleiner geschrieben (qpdf): jeder
// Strom stärker gepackt, die Seitenobjekte zusammen in Objektströmen. Bei 250
// Seiten ist das ein Drittel der Datei; am Inhalt ändert sich nichts.
// Die C-Schnittstelle von qpdf, weil die C++-Köpfe nicht mit jedem Compiler
// im C++20-Modus übersetzen.
#include <qpdf/qpdf-c.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#include "pdf.h"

namespace Pdf {

namespace {

// Ein Strom, der nur mit Flate gepackt ist, neu mit libdeflate, Stufe 9: dichter
// als cairo packt; die Stufen darüber kosten ein Drittel mehr Zeit für 0,3 %.
void StromPacken(qpdf_data q, libdeflate_compressor* packer, qpdf_oh strom) {
  qpdf_oh filter = qpdf_oh_get_key(q, qpdf_oh_get_dict(q, strom), "/Filter");
  if (!qpdf_oh_is_name_and_equals(q, filter, "/FlateDecode")) return;
  unsigned char* roh = nullptr;
  size_t n = 0;
  QPDF_BOOL entpackt = QPDF_FALSE;
  if (qpdf_oh_get_stream_data(q, strom, qpdf_dl_generalized, &entpackt, &roh, &n) == QPDF_SUCCESS &&
      entpackt) {
    size_t platz = libdeflate_zlib_compress_bound(packer, n);
    auto* gepackt = static_cast<unsigned char*>(std::malloc(platz));
    size_t laenge = gepackt ? libdeflate_zlib_compress(packer, roh, n, gepackt, platz) : 0;
    if (laenge > 0)
      qpdf_oh_replace_stream_data(q, strom, gepackt, laenge, qpdf_oh_new_name(q, "/FlateDecode"),
                                  qpdf_oh_new_null(q));
    std::free(gepackt);
  }
  std::free(roh);
}

}  // namespace

std::string Verdichten(const std::string& pdf) {
  qpdf_data q = qpdf_init();
  qpdf_set_suppress_warnings(q, QPDF_TRUE);
  std::string aus;
  libdeflate_compressor* packer = libdeflate_alloc_compressor(9);
  if (packer && qpdf_read_memory(q, "Druckauftrag", pdf.data(), pdf.size(), nullptr) == QPDF_SUCCESS) {
    int anzahl = qpdf_oh_get_int_value_as_int(q, qpdf_oh_get_key(q, qpdf_get_trailer(q), "/Size"));
    for (int id = 1; id < anzahl; ++id) {
      qpdf_oh o = qpdf_get_object_by_id(q, id, 0);
      if (qpdf_oh_is_stream(q, o)) StromPacken(q, packer, o);
      qpdf_oh_release_all(q);
    }
    qpdf_init_write_memory(q);
    qpdf_set_object_stream_mode(q, qpdf_o_generate);
    // Die gepackten Ströme so lassen, wie sie sind.
    qpdf_set_decode_level(q, qpdf_dl_none);
    qpdf_set_compress_streams(q, QPDF_TRUE);
    // Gleiche Seiten, gleiche Datei: keine Kennung aus Zeit und Zufall.
    qpdf_set_deterministic_ID(q, QPDF_TRUE);
    if (!qpdf_has_error(q) && qpdf_write(q) == QPDF_SUCCESS)
      aus.assign(reinterpret_cast<const char*>(qpdf_get_buffer(q)), qpdf_get_buffer_length(q));
  }
  if (qpdf_has_error(q)) aus.clear();
  qpdf_cleanup(&q);
  if (packer) libdeflate_free_compressor(packer);
  return aus;
}

}  // namespace Pdf
