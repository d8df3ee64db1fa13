// The reference for the start-up goal: a bare Qt Widgets window that shows a
// dialog, ending as soon as the dialog is up, as the program does under
// WMS_STARTUP_PROBE (its memory written first when asked).
#include "core/StartupProbe.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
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
