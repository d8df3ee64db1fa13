#pragma once

#include <QByteArray>
#include <QString>

namespace wms {

// Makes the first installed printer whose device name contains the text
// (without regard to case) the program's current printer; none matching
// leaves the current one. The caller's text comes back upper-cased.
void Switch_Printer(QString &printerNamePart);

// Prints the "Label" column of every row the query returns, one label a page,
// as one raw job on the label printer of "PRINT_LABEL_PRINTER". The current
// printer is the same afterwards.
void Print_Label_Rows(const QString &sql);

// Hands data to a printer's queue unchanged ("lp -d printer -o raw"). False
// with lp's exit code and message when the job was not accepted.
bool sendRawPrintJob(const QString &printer, const QByteArray &data, const QString &title, int *errorNumber = nullptr,
                     QString *errorText = nullptr);

} // namespace wms
