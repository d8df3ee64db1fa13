/*
 * Reads back what the output code produced, so that tests can compare it as plain text. PDF files
 * and pictures go through command-line tools started by run(); xlsx files are unpacked by
 * zipEntry() and parsed as XML. A tool that cannot be run or an archive that cannot be opened
 * gives an empty result, which the readers pass on as empty text, an empty list or 0 pages instead
 * of an error. FakePrinters works on the other side: it makes printers that write PDF files at the
 * path output() returns.
 */
#include "OutputTestSupport.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace wms::test {

namespace {
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // False for a program that did not start as well as for one still running after 60 seconds;
    // exitCode is then left untouched.
    if (!process.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray zipEntry(const QString &archive, const char *entry)
{
    QByteArray data;
    unzFile zip = unzOpen(QFile::encodeName(archive).constData());
    if (!zip)
        return data;
    // The tests run from left to right, so an entry is opened only once it is found, and closed
    // only if it was opened.
    if (unzLocateFile(zip, entry, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[8192];
        int read = 0;
        // Returns the bytes read, 0 at the end and a negative number on an error. An entry of
        // 20000 bytes arrives as 8192, 8192 and 3616; after an error the part already read is
        // kept.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}
} // namespace

QString pdfText(const QString &pdfPath)
{
    // The final "-" sends the text to standard output, where run() picks it up.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString pdfRawText(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
}

int pdfPageCount(const QString &pdfPath)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdfPath});
    // "Pages:" has six characters, so "Pages:   3" leaves "   3", trimmed to 3. Without output no
    // line matches and the count is 0.
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

QStringList decodeBarcodes(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    image.save(file);
    const QString out = run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), file});
    QStringList codes;
    // Cuts at the first colon only: "CODE-128:A:B" gives "A:B", so colons in the data are kept.
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
        codes << line.section(u':', 1);
    return codes;
}

QStringList decodePdfBarcodes(const QString &pdfPath, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // First and last page are the same. With -singlefile the tool adds no page number to the name,
    // so the picture is exactly prefix.png.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page), pdfPath, prefix});
    // Null when the tool failed or the PDF has no such page.
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        return {};
    return decodeBarcodes(image);
}

QStringList readXlsxSheetNames(const QString &path)
{
    QStringList names;
    QXmlStreamReader xml(zipEntry(path, "xl/workbook.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

QMap<QString, QString> readXlsxCells(const QString &path, int sheet)
{
    // Cells refer to shared texts by position, so the whole table has to be read before the sheet.
    QStringList shared;
    {
        QXmlStreamReader xml(zipEntry(path, "xl/sharedStrings.xml"));
        QString current;
        bool inSi = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inSi) {
                // One entry can hold several t elements, as with mixed formatting, so the pieces
                // are joined: "Truck" and " late" give "Truck late".
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                // Added even when empty; skipping one would shift the index of every text after
                // it.
                shared << current;
                inSi = false;
            }
        }
    }
    QMap<QString, QString> cells;
    const QByteArray entry = "xl/worksheets/sheet" + QByteArray::number(sheet) + ".xml";
    QXmlStreamReader xml(zipEntry(path, entry.constData()));
    QString ref, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // Remembered until the v element inside the cell is reached. A cell without a v never
            // gets into the map.
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            // For type "s" the value is an index from 0: a v of 4 means the fifth shared text. An
            // index past the table gives an empty string.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        }
    }
    return cells;
}

FakePrinters::FakePrinters(const QStringList &names, const QString &folder, int defaultIndex)
    : m_folder(folder), m_default(defaultIndex)
{
    for (const QString &name : names)
        m_printers << PrinterEntry{name, QStringLiteral("fake"), QStringLiteral("port:") + name};
}

PrinterEntry FakePrinters::defaultPrinter() const
{
    // An index outside the list, such as -1, gives an empty entry and so plays a machine without a
    // default printer.
    return m_default >= 0 && m_default < m_printers.size() ? m_printers.at(m_default) : PrinterEntry();
}

std::unique_ptr<QPrinter> FakePrinters::makePrinter(const PrinterEntry &entry) const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(output(entry.deviceName));
    // Noted when the printer is made, not when something is printed. Two jobs for one device
    // appear twice here but share one file name.
    printed << entry.deviceName;
    return printer;
}

bool FakePrinters::choosePrinter(QWidget *)
{
    // A chooseDevice that matches no entry leaves the current printer as it was, and the answer is
    // still true.
    if (chooseAnswer) {
        for (const PrinterEntry &entry : m_printers)
            if (entry.deviceName == chooseDevice)
                setCurrentPrinter(entry);
    }
    return chooseAnswer;
}

QString FakePrinters::output(const QString &device) const
{
    return m_folder + u'/' + device + QStringLiteral(".pdf");
}

QString testTemplates()
{
    return QStringLiteral(WMS_OUTPUT_TEST_TEMPLATES);
}

QString reportsFolder()
{
    return QStringLiteral(WMS_REPORTS_FOLDER);
}

} // namespace wms::test
