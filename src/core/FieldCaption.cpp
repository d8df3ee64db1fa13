#include "core/FieldCaption.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace wms {

namespace {

// Whether a tool tip names its box ("Product Code", "Unit of Measure") rather
// than telling how to fill it ("Leave Blank for all items", "Task Priority :
// 0 (highest) - 99 (lowest)"): a few words, each capitalised but for the
// small words that join a name, without a colon or a figure.
bool toolTipNamesBox(const QString &tip)
{
    static const QStringList joining{QStringLiteral("of"), QStringLiteral("and"), QStringLiteral("or"),
                                     QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("&")};
    const QStringList words = tip.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 5)
        return false;
    for (const QString &word : words) {
        if (joining.contains(word))
            continue;
        // A word in brackets names too: "Unit of Measure (Whole)".
        const QString bare = word.startsWith(u'(') ? word.mid(1) : word;
        if (bare.isEmpty() || !bare.front().isLetter() || !bare.front().isUpper() || word.contains(u':')
            || word.contains(u'?'))
            return false;
    }
    return true;
}

// The name a box's object name gives it: without the letters of its kind
// ("txt", "dtp", "cbo"), its words apart ("cboBillCode" is "Bill Code").
QString objectNameCaption(const QString &name)
{
    QString words = name;
    for (const char *kind : {"txt", "dtp", "cbo"})
        if (name.size() > 3 && name.startsWith(QLatin1String(kind)) && name.at(3).isUpper())
            words = name.mid(3);
    QString caption;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0 && words.at(i).isUpper() && words.at(i - 1).isLower())
            caption += u' ';
        caption += words.at(i);
    }
    return caption;
}
} // namespace

QString fieldCaption(const QWidget *box)
{
    if (box->parentWidget())
        for (const QLabel *label : box->parentWidget()->findChildren<QLabel *>())
            // A caption padded to line up ("Country  ") is said as its words.
            if (label->buddy() == box && !label->text().simplified().isEmpty())
                return label->text().simplified();
    // A tool tip that tells how to fill the box is no name for it.
    const QString tip = box->toolTip().simplified();
    if (toolTipNamesBox(tip))
        return tip;
    return objectNameCaption(box->objectName());
}

} // namespace wms
