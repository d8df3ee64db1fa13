#pragma once

#include <QString>

namespace wms {

// The pick-in-progress advice of an order: when the client's interface
// parameter "PICK_IN_PROGRESS" names an export type, that export ("PIPA")
// with the two keys.
void PickInProgressAdvice(const QString &client, const QString &key1, const QString &key2);

// The customer's delivery advice of a delivery order, then the customer's
// serial-number ASN files when "DELIVERY_SN_ASN_SP" and
// "DELIVERY_ASN_SN_EMAIL_ATTACH_SP" name allowed procedures (the second
// mailed as the attachment).
void EmailDeliveryAdvice(const QString &client, const QString &customer, const QString &orderNo,
                         const QString &deliveryOrderNo);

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
