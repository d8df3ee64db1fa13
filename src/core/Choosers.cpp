/*
 * Lets the user pick a printer, a file to open or a folder, and answers an empty string when
 * nothing was picked. Each of the three first looks for a replacement function, held in a static
 * slot for the whole run, and shows its dialog only when that slot is empty. Setting an empty
 * function therefore brings the dialog back.
 */
#include "core/Choosers.h"

#include "core/DialogParent.h"

#include "core/Messages.h"
#include "core/PrintSupport.h"
#include "core/Session.h"

#include <QFileDialog>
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
std::function<QString(QWidget *, const QString &)> &folderChooser()
{
    static std::function<QString(QWidget *, const QString &)> chooser;
    return chooser;
}
} // namespace

QString choosePrinterName(QWidget *parent)
{
    if (printerChooser())
        return printerChooser()(parent);
    QString why;
    PrintSupport *support = printSupport(&why);
    if (!support) {
        // The caller gets the same empty string as for a cancelled dialog, so the reason is shown
        // here.
        Messages().showBox(Msg::Critical, Program().App_Title, why);
        return QString();
    }
    std::unique_ptr<QPrinter> printer = support->newPrinter(QString());
    if (!support->execDialog(*printer, dialogParent(parent), 0, nullptr))
        return QString();
    return support->printerName(*printer);
}

void setPrinterChooser(std::function<QString(QWidget *)> chooser)
{
    printerChooser() = std::move(chooser);
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    // The replacement gets only the parent and caption; folder and filter do not reach it.
    if (fileChooser())
        return fileChooser()(parent, caption);
    // "description|pattern" pairs: the descriptions name their patterns.
    QStringList descriptions;
    const QStringList parts = filter.split(u'|');
    // Takes every second part: "Text (*.txt)|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All
    // (*.*)", the form Qt expects. A last part without a partner is dropped, so an empty filter
    // gives no descriptions.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        descriptions << parts[i];
    return QFileDialog::getOpenFileName(dialogParent(parent), caption, folder, descriptions.join(QStringLiteral(";;")));
}

void setOpenFileChooser(std::function<QString(QWidget *, const QString &)> chooser)
{
    fileChooser() = std::move(chooser);
}

QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    if (folderChooser())
        return folderChooser()(parent, caption);
    return QFileDialog::getExistingDirectory(dialogParent(parent), caption, folder);
}

void setFolderChooser(std::function<QString(QWidget *, const QString &)> chooser)
{
    folderChooser() = std::move(chooser);
}

} // namespace wms
