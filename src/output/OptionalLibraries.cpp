// The C libraries of features most sessions never use (mail, workbooks,
// barcodes) are loaded the first time one is needed, not at start-up. Their
// file names (SONAMEs) come from the build.
#include "output/CurlLibrary.h"
#include "output/XlsxLibrary.h"
#include "output/ZintLibrary.h"

#include "core/SharedLibrary.h"

#include <mutex>

namespace wms {

namespace {
// The common end of the three accessors below: the function table on success, otherwise null, with
// the loader's message for a caller that passed error. It returns the address of the table it is
// given, so that table must be static.
template <typename Functions>
const Functions *loaded(SharedLibrary &library, Functions &functions, bool ok, QString *error)
{
    if (ok)
        return &functions;
    if (error)
        *error = library.errorString();
    return nullptr;
}
} // namespace

// Built on the first call and shared from then on; C++ makes that first construction safe between
// threads.
SharedLibrary &curlSharedLibrary()
{
    static SharedLibrary library(QStringLiteral("mail (libcurl)"), QStringLiteral(WMS_CURL_LIBRARY));
    return library;
}

// Returns null when libcurl cannot be loaded, so a first caller must test the result. The table is
// static and belongs to this function: callers never free it, and the deleters in the mail code
// can fetch it again.
const CurlLibrary *curlLibrary(QString *error)
{
    static CurlLibrary f;
    SharedLibrary &library = curlSharedLibrary();
    // Pairs each exported C name with the field that receives its address. A new libcurl call
    // needs both a field in CurlLibrary and an entry here, or it would go through a pointer that
    // was never filled.
    const bool ok = library.load({{"curl_global_init", f.global_init}, {"curl_easy_init", f.easy_init},
                                  {"curl_easy_setopt", f.easy_setopt}, {"curl_easy_perform", f.easy_perform},
                                  {"curl_easy_getinfo", f.easy_getinfo}, {"curl_easy_strerror", f.easy_strerror},
                                  {"curl_easy_cleanup", f.easy_cleanup}, {"curl_slist_append", f.slist_append},
                                  {"curl_slist_free_all", f.slist_free_all}, {"curl_mime_init", f.mime_init},
                                  {"curl_mime_addpart", f.mime_addpart}, {"curl_mime_data", f.mime_data},
                                  {"curl_mime_filedata", f.mime_filedata}, {"curl_mime_type", f.mime_type},
                                  {"curl_mime_encoder", f.mime_encoder}, {"curl_mime_headers", f.mime_headers},
                                  {"curl_mime_free", f.mime_free}});
    // global_init is itself one of the loaded functions, so it can be called only after a
    // successful load.
    if (ok) {
        // libcurl's global set-up, once per process, before the first handle.
        static std::once_flag once;
        // Threads that arrive together wait here until the set-up has finished. The lambda needs
        // no capture because f is static.
        std::call_once(once, [] { f.global_init(CURL_GLOBAL_DEFAULT); });
    }
    return loaded(library, f, ok, error);
}

SharedLibrary &xlsxSharedLibrary()
{
    static SharedLibrary library(QStringLiteral("workbook (libxlsxwriter)"), QStringLiteral(WMS_XLSXWRITER_LIBRARY));
    return library;
}

// Works like curlLibrary, but with no global set-up step before the table is handed out.
const XlsxLibrary *xlsxLibrary(QString *error)
{
    static XlsxLibrary f;
    SharedLibrary &library = xlsxSharedLibrary();
    // Spreadsheet code can use just the functions named here; a further one needs its field and
    // its entry.
    const bool ok = library.load({{"workbook_new", f.workbook_new}, {"workbook_add_worksheet", f.workbook_add_worksheet},
                                  {"workbook_add_format", f.workbook_add_format}, {"workbook_close", f.workbook_close},
                                  {"format_set_bold", f.format_set_bold}, {"format_set_num_format", f.format_set_num_format},
                                  {"worksheet_write_string", f.worksheet_write_string},
                                  {"worksheet_write_number", f.worksheet_write_number},
                                  {"worksheet_write_datetime", f.worksheet_write_datetime},
                                  {"worksheet_set_column", f.worksheet_set_column}, {"lxw_strerror", f.lxw_strerror},
                                  {"worksheet_write_blank", f.worksheet_write_blank},
                                  {"format_set_bg_color", f.format_set_bg_color},
                                  {"format_set_font_name", f.format_set_font_name},
                                  {"format_set_font_size", f.format_set_font_size},
                                  {"format_set_text_wrap", f.format_set_text_wrap}});
    return loaded(library, f, ok, error);
}

SharedLibrary &zintSharedLibrary()
{
    static SharedLibrary library(QStringLiteral("barcode (libzint)"), QStringLiteral(WMS_ZINT_LIBRARY));
    return library;
}

// The same pattern for barcodes. Its result is null on failure, which ReportBarcode::encode
// reports as its reason.
const ZintLibrary *zintLibrary(QString *error)
{
    static ZintLibrary f;
    SharedLibrary &library = zintSharedLibrary();
    // The fields have shorter names than the C functions: destroy, for instance, stands for
    // ZBarcode_Delete.
    const bool ok = library.load({{"ZBarcode_Create", f.create}, {"ZBarcode_Delete", f.destroy},
                                  {"ZBarcode_Encode_and_Buffer_Vector", f.encode_and_buffer_vector},
                                  {"ZBarcode_Cap", f.cap}});
    return loaded(library, f, ok, error);
}

} // namespace wms
