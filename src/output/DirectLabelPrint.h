#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace wms {

// The printer the program's print output goes to, by device name; the
// workstation's default printer until something switches it.
QString Current_Printer();
void Set_Current_Printer(const QString &deviceName);

// The installed printers in the order the print system lists them.
QStringList Installed_Printers();
// Replaces the list's source (another print system, tests); an empty function restores it.
void setInstalledPrintersSource(std::function<QStringList()> source);

// Makes the first installed printer whose device name contains the text
// (without regard to case) current; none matching leaves the current one.
// The caller's text comes back upper-cased.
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
