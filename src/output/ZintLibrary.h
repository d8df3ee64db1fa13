#pragma once

#include <zint.h>

#include <QString>

namespace wms {

class SharedLibrary;

// The libzint functions barcodes use, from the library loaded the first time
// a barcode is drawn.
struct ZintLibrary
{
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Delete) destroy = nullptr;
    decltype(&::ZBarcode_Encode_and_Buffer_Vector) encode_and_buffer_vector = nullptr;
    decltype(&::ZBarcode_Cap) cap = nullptr;
};

// The functions, or nullptr with *error saying why the library is missing.
const ZintLibrary *zintLibrary(QString *error = nullptr);
SharedLibrary &zintSharedLibrary();

} // namespace wms
