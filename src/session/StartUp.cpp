#include "session/StartUp.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The workstation's short date, always with a four-digit year: the form
    // dates may be typed in.
    QString shortDate = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!shortDate.contains(QLatin1String("yyyy")))
        shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (!shortDate.contains(QLatin1String("yyyy")) || !shortDate.contains(u'd') || !shortDate.contains(u'M'))
        shortDate = QStringLiteral("dd/MM/yyyy");
    p.Typed_Date_Format = shortDate;
    // Screens, grids and printouts show every date in one form, readable
    // whatever the workstation's order of day and month.
    p.Short_Date_Format = ShownDateFormat;
    p.Long_Date_Format = ShownDateFormat;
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

bool hideCommandLinePassword(int argc, char *argv[])
{
    int word = 0;
    for (int a = 1; a < argc && argv && argv[a]; ++a) {
        char *p = argv[a];
        while (*p) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            char *end = p;
            while (*end && *end != ' ')
                ++end;
            if (word == 2) {
                std::memset(p, '*', size_t(end - p));
                return true;
            }
            ++word;
            p = end;
        }
    }
    return false;
}

QString passwordFromInput(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode)))
        return {};
    // A pipe is read without waiting: one that a launcher keeps open and
    // never writes leaves the password to the sign-on dialog.
    const int flags = S_ISFIFO(info.st_mode) ? ::fcntl(fd, F_GETFL) : -1;
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    QByteArray line;
    char c = 0;
    while (line.size() < 1024 && ::read(fd, &c, 1) == 1 && c != '\n')
        line.append(c);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags);
    if (line.endsWith('\r'))
        line.chop(1);
    QString password = QString::fromLocal8Bit(line);
    line.fill('\0');
    return password;
}

void setProductIcon()
{
    const QFileInfo icon(QDir::current(), Program().Product_Code + QStringLiteral(".ico"));
    if (icon.isFile())
        QApplication::setWindowIcon(QIcon(icon.absoluteFilePath()));
}

} // namespace wms
