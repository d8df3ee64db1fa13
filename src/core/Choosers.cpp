#include "core/Choosers.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace wms {

namespace {
std::function<QString(QWidget *)> &printerChooser()
{
    static std::function<QString(QWidget *)> chooser;
    return chooser;
}
std::function<QString(QWidget *, const QString &)> &fileChooser()
{
    static std::function<QString(QWidget *, const QString &)> chooser;
    return chooser;
}
} // namespace

QString choosePrinterName(QWidget *parent)
{
    if (printerChooser())
        return printerChooser()(parent);
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.exec();
    return printer.printerName();
}

void setPrinterChooser(std::function<QString(QWidget *)> chooser)
{
    printerChooser() = std::move(chooser);
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (fileChooser())
        return fileChooser()(parent, caption);
    // "description|pattern" pairs: the descriptions name their patterns.
    QStringList descriptions;
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        descriptions << parts[i];
    return QFileDialog::getOpenFileName(parent, caption, folder, descriptions.join(QStringLiteral(";;")));
}

void setOpenFileChooser(std::function<QString(QWidget *, const QString &)> chooser)
{
    fileChooser() = std::move(chooser);
}

} // namespace wms
