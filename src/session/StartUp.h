#pragma once

#include <QString>

namespace wms {

// Start-up step 1: the program-wide values (quote character, date formats,
// query time-out, the workstation's separators).
void setProgramValues();
// Start-up step 2: product code, title and version text, window icon.
void setProductIdentity();
// Step 2 in its two halves: the values, which need no application object,
// and the window icon.
void setProductValues();
void setProductIcon();
// "major.minor.patch Build n" of this build.
QString buildVersionText();

// Start-up step 3, "[profile [user [password]]]": a password given on the
// command line is overwritten in the program's own arguments (argv as the
// application object left it, words split on blanks as StartupArguments
// splits them) once they are read, so that the process list no longer shows
// it. Answers whether there was one.
bool hideCommandLinePassword(int argc, char *argv[]);
// The password for a command line that names only a user: the first line of
// standard input (fd) when that is a pipe or a file, else empty (the sign-on
// dialog then asks for it, the user ID filled in). A terminal or /dev/null
// is not read, and a pipe only as far as it holds data already: nothing waits.
QString passwordFromInput(int fd = 0);

} // namespace wms
