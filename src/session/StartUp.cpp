#include "session/StartUp.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

namespace wms {

QString buildVersionText()
{
    return QStringLiteral("%1.%2.%3 Build %4")
        .arg(WMS_VERSION_MAJOR)
        .arg(WMS_VERSION_MINOR)
        .arg(WMS_VERSION_PATCH)
        .arg(WMS_BUILD_NUMBER);
}

void setProgramValues()
{
    ProgramValues &p = Program();
    Globals().Double_Quote_Char = QStringLiteral("\"");
    // The workstation's short date, always with a four-digit year.
    QString shortDate = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!shortDate.contains(QLatin1String("yyyy")))
        shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (!shortDate.contains(QLatin1String("yyyy")) || !shortDate.contains(u'd') || !shortDate.contains(u'M'))
        shortDate = QStringLiteral("dd/MM/yyyy");
    p.Short_Date_Format = shortDate;
    p.Date_Time_Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    p.Query_Timeout = 1800;
    loadLocaleSeparators();
}

void setProductValues()
{
    ProgramValues &p = Program();
    p.Product_Code = QStringLiteral("WMS");
    p.App_Title = QStringLiteral("Warehouse Management System");
    p.Version_Text = buildVersionText();
}

void setProductIdentity()
{
    setProductValues();
    setProductIcon();
}

void setProductIcon()
{
    const QFileInfo icon(QDir::current(), Program().Product_Code + QStringLiteral(".ico"));
    if (icon.isFile())
        QApplication::setWindowIcon(QIcon(icon.absoluteFilePath()));
}

} // namespace wms
