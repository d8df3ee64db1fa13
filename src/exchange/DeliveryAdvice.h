#pragma once

#include <QString>

namespace wms {

// The pick-in-progress advice of an order: when the client's interface
// parameter "PICK_IN_PROGRESS" names an export type, that export ("PIPA")
// with the two keys.
void PickInProgressAdvice(const QString &client, const QString &key1, const QString &key2);

// The delivery advice of a delivery order: the delivery ASN mail, then, as
// the customer's parameters ask, the serial-number ASN file of the sales
// order ("DELIVERY_SN_ASN_SP", prefix "DELIVERY_SN_ASN_PREFIX") and the
// document mail ("DELIVERY_ASN_SN_EMAIL") with its attachment file
// ("DELIVERY_ASN_SN_EMAIL_ATTACH_SP", prefix
// "DELIVERY_ASN_SN_EMAIL_ATTACH_PREFIX"); files of the type
// "DELIVERY_ASN_FILETYPE" (XLS when blank). A file this run did not write
// is never attached.
void EmailDeliveryAdvice(const QString &client, const QString &customer, const QString &orderNo,
                         const QString &deliveryOrderNo);

// Writes the rows of a procedure named by a code to a file of the client's
// export folder (customer parameter of the code, else the client's
// interface parameter, else the report procedure; called only when the
// database allows it for the code), by the client's interface method as
// ExportProcedure does. A name without extension takes "EXPORT_FILE_EXT";
// a blank name is numbered. fileName becomes the full path (workbooks:
// .xlsx). An older file of that path is removed first.
void iDataExport(QString &fileName, const QString &procedureCode, const QString &client, const QString &customer,
                 const QString &key1, const QString &key2, const QString &key3, const QString &caller);

// The file name of a delivery ASN: the trimmed prefix, the document
// reference and the file type's extension ("CSV", "XLS", "XLSX", "TXT";
// any other ".XLS"). Characters that could name another folder or device
// (path separators, "..", ":" and the like) are dropped, so the name always
// stays in the export folder.
QString deliveryAsnFileName(const QString &prefix, const QString &documentRef, const QString &fileType);

// Writes the ASN rows of a procedure named by data (purpose "DELIVERY_ASN")
// for user, client and order into the export folder. False, with the
// reason shown, when the procedure is not allowed, answers no rows or the
// file cannot be written; an older file of the same name is removed first,
// so a failure never leaves one to be attached. fileName becomes the full path.
bool exportDeliveryAsn(const QString &procedure, const QString &userId, const QString &client,
                       const QString &orderNo, QString &fileName);

} // namespace wms
