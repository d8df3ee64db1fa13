#pragma once

#include <QDate>
#include <QString>

namespace wms {

// One value of the system configuration ("get_system_config "), converted to
// the type of the default. No row, a refused status or a failed call: the
// default (a refused status is shown first). Numbers are read from the
// leading number of the text (0 when it has none; a blank value gives the
// default); a blank date gives today.
int Read_System_Config(const QString &code, int defaultValue);
double Read_System_Config(const QString &code, double defaultValue);
QDate Read_System_Config(const QString &code, const QDate &defaultValue);
QString Read_System_Config(const QString &code, const QString &defaultValue);
QString Read_System_Config(const QString &code, const char *defaultValue);

// The stored text of a key; empty when there is none or the call fails.
QString Get_Config_Text(const QString &code);

// Saves a key ("upd_config "); messages only for a non-zero status.
void Update_System_Config(const QString &code, const QString &description, const QString &value);

// A value under "Vantrel Solutions/<profile>/<section>" of the native
// settings; the default when it is missing or blank.
QString Get_Registry_Setting(const QString &profile, const QString &section, const QString &valueName,
                             const QString &defaultValue = {});

} // namespace wms
