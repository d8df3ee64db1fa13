#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace wms {

// Appends the error block to WMS_ERROR_LOG.TXT in the user's own log folder,
// then asks whether to abort the program (Yes closes every window and quits).
// The arguments of sign-on, password and authorisation calls are masked in the
// command, and so are their values where the driver's error text repeats them.
// Inside a transaction scope the question waits until the scope has ended.
// The box shows the command and the description cut to fit the screen (see
// fitForErrorBox); the log keeps them whole.
// Answers 0 when the block was written, 1 when the log could not be written.
int Log_Runtime_Error(const QString &calledFrom, const QString &command, int number, const QString &description,
                      const QString &source = {}, int lastSystemError = 0);
// Writes the block only, masked the same way, without asking anything.
int Write_Error_Log(const QString &calledFrom, const QString &command, int number, const QString &description,
                    const QString &source = {}, int lastSystemError = 0);

// The log sits in a folder of the user's own under the temporary folder
// ("wms-" and the user's number), mode 0700, the file 0600; a folder of that
// name that is not the user's own, or is a link, is never written to.
QString errorLogPath();
// The block as written to the log, for the given time.
QString errorLogBlock(const QDateTime &when, const QString &calledFrom, const QString &command, int number,
                      const QString &description, const QString &source, int lastSystemError);
// A program that ends on a fault (a segmentation fault, an abort, a bus or
// arithmetic error, an illegal instruction) writes why to the error log
// before it ends: the signal, the time and a backtrace, then it ends with
// that signal as before. The log is opened here, once, so that the handler
// only writes to an open file (async-signal-safe: write and
// backtrace_symbols_fd). Answers whether the log could be opened.
bool installFatalSignalLog();

// A text cut to at most `lines` lines of at most `width` characters, each cut
// marked with an ellipsis and the lines left out counted, for a box that must
// fit the screen.
QString fitForErrorBox(const QString &text, int lines, int width);

// Replaces the clock of the log (tests); an empty function restores it.
void setErrorLogClock(std::function<QDateTime()> clock);

} // namespace wms
