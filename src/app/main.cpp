#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantrel Warehouse Management System"));
    window.setCentralWidget(new QMdiArea(&window));
    window.statusBar()->addWidget(new QLabel(QStringLiteral("No user logged on.")));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
