#pragma once

#include "output/ReportExpression.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace wms {

// The report templates (".rpt" files): XML text of our own, documented in
// docs/report-templates.md. Lengths are millimetres, font sizes points.

struct ReportTextStyle
{
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft;
    Qt::Alignment valign = Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor background;   // invalid: none
    bool wrap = false;
};

struct ReportElement
{
    enum Kind { Text, Field, Line, Box, Picture, Barcode, Subreport };
    enum class Fit { Keep, Stretch };

    Kind kind = Text;
    QRectF rect;                  // within its section; for lines the bounding box
    QPointF p1, p2;               // Line
    QString text;                 // Text: the words as written
    ReportExpression value;       // Field, Barcode, Picture (from data)
    QString format;               // Field
    ReportExpression currency;    // Field: an amount's currency (its decimals replace the format's)
    ReportExpression unit;        // Field: a quantity's unit (its places replace the format's)
    ReportTextStyle style;        // Text, Field, Barcode text
    bool canGrow = false;         // Text, Field: the section grows to show every line
    double penWidth = 0.25;       // Line, Box border (0: none)
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    QColor fill;                  // Box
    double radius = 0;            // Box
    QString file;                 // Picture: a file beside the template; Subreport: its template
    Fit fit = Fit::Keep;          // Picture
    int symbology = 0;            // Barcode: zint symbology
    bool showText = true;         // Barcode: the human-readable line
    struct Link
    {
        QString parameter;        // the subreport's parameter
        ReportExpression value;   // evaluated on the main report's row
    };
    QList<Link> links;            // Subreport
    int line = 0;                 // where it stands in the template, for messages
};

struct ReportSection
{
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

    Kind kind = Detail;
    int group = -1;               // GroupHeader, GroupFooter: index into groups
    double height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    ReportExpression suppressIf;  // true: the band is not printed
    QList<ReportElement> elements;
};

struct ReportGroup
{
    QString name;
    ReportExpression key;
    bool repeatHeader = false;    // the header again at the top of each page the group runs onto
    bool newPageAfter = false;    // each group instance ends its page
};

struct ReportParameter
{
    enum Type { Number, Currency, Boolean, Date, Text, DateTime, Time };
    QString name;
    Type type = Text;
    QString prompt;
    QString defaultValue;         // as written in the template; used when no value is given

    // A value given as text, read by the parameter's type: numbers and dates
    // as the workstation writes them (ISO dates too), texts cut to 255
    // characters. A text that does not read leaves a number at 0 and a date
    // empty, as the report always took them.
    QVariant convert(const QString &text) const;
};

struct ReportFormula
{
    QString name;
    ReportExpression expression;
};

struct ReportDataSource
{
    struct Argument
    {
        QString typeCode;         // "C", "N" or "DATE", as for every call text
        ReportExpression value;
    };
    QString procedure;            // empty: the report has no data (one pass, no row)
    QList<Argument> arguments;
};

struct ReportPageSetup
{
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10);
    int columns = 1;              // detail bands side by side (label sheets)
    double columnGap = 0;

    QSizeF paperSize() const;     // mm, orientation applied
    QRectF printableRect() const; // mm, inside the margins
};

class ReportTemplate
{
public:
    // Reads a template file; nothing (with a message naming the line) when the
    // file is missing or not a valid template. Sub-reports are read too, from
    // the template's own folder.
    static std::shared_ptr<const ReportTemplate> load(const QString &path, QString *error);
    static std::shared_ptr<const ReportTemplate> parse(const QByteArray &xml, const QString &folder, QString *error);

    QString name;
    QString folder;               // where the template lives; pictures and sub-reports are found there
    ReportPageSetup page;
    QList<ReportParameter> parameters;
    QList<ReportFormula> formulas;
    ReportDataSource data;
    QList<ReportGroup> groups;
    QList<ReportSection> sections;
    // Sub-report templates by the file name their elements give.
    QHash<QString, std::shared_ptr<const ReportTemplate>> subreports;

    QList<const ReportSection *> sectionsOf(ReportSection::Kind kind, int group = -1) const;
    int parameterIndex(const QString &name) const; // -1 when none
    int formulaIndex(const QString &name) const;   // -1 when none

private:
    static std::shared_ptr<const ReportTemplate> loadNested(const QString &path, int depth, QString *error);
    static std::shared_ptr<const ReportTemplate> parseNested(const QByteArray &xml, const QString &folder,
                                                            int depth, QString *error);
};

} // namespace wms
