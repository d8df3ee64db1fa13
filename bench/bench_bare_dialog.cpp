// The references for the start-up goal: a bare Qt Widgets window that shows a
// dialog, ending as soon as the dialog is up, as the program does under
// WMS_STARTUP_PROBE (its memory written first when asked). Built twice: as
// bench_bare_dialog it connects to nothing; as bench_bare_dialog_connect
// (WMS_BARE_CONNECT) it first opens one libpq connection with the connection
// string in WMS_BENCH_CONNINFO, the program's check connection's (its user and
// password file, so the same password exchange), and keeps it open, as the
// program's start does before its sign-on dialog shows. It connects before it
// builds its window: the program connects on a second thread meanwhile.
#include "core/StartupProbe.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#ifdef WMS_BARE_CONNECT
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#endif

int main(int argc, char **argv)
{
#ifdef WMS_BARE_CONNECT
    const char *conninfo = std::getenv("WMS_BENCH_CONNINFO");
    PGconn *conn = PQconnectdb(conninfo ? conninfo : "");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "bare dialog: no connection: %s", PQerrorMessage(conn));
        return 1;
    }
#endif
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    QDialog dialog(&window);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit(&dialog));
    layout->addWidget(new QLineEdit(&dialog));
    QTimer::singleShot(0, &dialog, [] { wms::endStartupProbe(); });
    return dialog.exec();
}
