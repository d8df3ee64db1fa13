#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace wms {

// Appends the error block to WMS_ERROR_LOG.TXT in the temporary folder, then
// asks whether to abort the program (Yes closes every window and quits). The
// arguments of sign-on and authorisation calls in the command are masked.
// Answers 0 when the block was written, 1 when the log could not be written.
int Log_Runtime_Error(const QString &calledFrom, const QString &command, int number, const QString &description,
                      const QString &source = {}, int lastSystemError = 0);

QString errorLogPath();
// The block as written to the log, for the given time.
QString errorLogBlock(const QDateTime &when, const QString &calledFrom, const QString &command, int number,
                      const QString &description, const QString &source, int lastSystemError);
// Replaces the clock of the log (tests); an empty function restores it.
void setErrorLogClock(std::function<QDateTime()> clock);

} // namespace wms
