#pragma once

#include <QDateTime>
#include <QString>

namespace wms {

class Database;

// What every screen reads of the signed-on session (the members of the
// session object). The session library's LoginClass derives from it and fills
// it at sign-on; core reads it through Current_Login().
struct SessionData
{
    QString User_ID;
    QString User_Name;
    QString User_Group;
    int AccessLvl = 0;
    QString User_Language;        // empty or "VANTREL": the base language
    QString User_Printer_Group;
    QString Database_Name;
    QString Company;
    QString DataPath;
    QString ImagePath;
    QString HelpPath;
    // The program that opens help pages: a setting of this workstation (its
    // profile file or native settings), never a database value; empty: the
    // desktop's browser.
    QString Web_Browser;
    QString ReportPath;
    QString Station;              // the workstation (computer) name
    bool Signed_On = false;
    // The vendor's support user: configuration key "SUPPORT USER ID", read
    // with the configuration; screens ask isSupportUser().
    QString Support_User_ID = QStringLiteral("HOBKERZ4");

    virtual ~SessionData() = default;
};

// The one form in which screens, grids and printouts show a date.
inline const QString ShownDateFormat = QStringLiteral("dd MMM yyyy");

// The program-wide values that are not per session.
struct ProgramValues
{
    QString App_Title = QStringLiteral("Warehouse Management System");
    QString Product_Code = QStringLiteral("WMS");
    QString Version_Text;
    QString Profile_Name;
    // The two date forms on screen (the short date, and the long date for a
    // document's own dates); the program sets both to ShownDateFormat, so
    // every date shows in one form. Dates may also be typed in the
    // workstation's own short form.
    QString Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    QString Long_Date_Format = QStringLiteral("dd MMMM yyyy");
    QString Typed_Date_Format = QStringLiteral("dd/MM/yyyy");
    // Screen-usage times; the historic text repeated the minutes where seconds belong.
    QString Date_Time_Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    int Query_Timeout = 1800;
    int Key_Field_Length = 20;
    bool Speech_Enabled = false;
    bool Field_Access_Enabled = true;
    QString Decimal_Separator = QStringLiteral(".");
    QString Thousands_Separator = QStringLiteral(",");
    QString Numeric_Format = QStringLiteral("#,##0.00");
    QString Currency_Format = QStringLiteral("#,##0.00");
    QString Volume_Format = QStringLiteral("#,##0.000");
    QString Pallet_Check_Suffix = QStringLiteral("0");
    QDateTime Last_Activity_Time;
    // The item chosen with OK in the item image browser; its openers read and clear it.
    QString Selected_Image_Item;
};

ProgramValues &Program();

// The session object; a plain SessionData until the session library installs its own.
SessionData *Current_Login();
// The signed-on user's ID ("" before sign-on), as call texts send it.
QString signedOnUserId();
void installSession(SessionData *session);

// The configured support user's ID ("SUPPORT USER ID"), upper case.
QString supportUserId();
// True when the signed-on user is the configured support user.
bool isSupportUser();

// The working connection every screen shares.
Database *workingDatabase();
void installWorkingDatabase(Database *database);

} // namespace wms
