#include "core/PlatformHelpers.h"

#include "core/DialogParent.h"

#include "core/ErrorLog.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace wms {

QString pathInside(const QString &base, const QString &name)
{
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    if (canonicalBase.isEmpty())
        return QString();
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString candidate = QDir::isAbsolutePath(relative) ? relative : QDir(canonicalBase).filePath(relative);
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    if (canonical != canonicalBase && !canonical.startsWith(canonicalBase + u'/'))
        return QString();
    return canonical;
}

bool Open_File_Viewer(const QString &path, const QString &baseFolder)
{
    const QString file = baseFolder.isEmpty() ? QFileInfo(path).canonicalFilePath() : pathInside(baseFolder, path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Messages().showBox(Msg::OkOnly, Program().App_Title,
                           QStringLiteral("Error opening ") + path + QStringLiteral(":\nFile not found."));
        return false;
    }
    // The desktop picks the viewer; the path is handed over whole, never as a command text.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return true;
    if (isDocumentShownByProgram(file))
        return Show_Document_Window(QFileInfo(file).fileName(), file);
    Messages().showBox(Msg::Information, Program().App_Title,
                       QStringLiteral("No program on this workstation opens this file.\n\nThe file is %1").arg(QDir::toNativeSeparators(file)));
    return false;
}

bool Open_Desktop_Url(const QUrl &url, const QString &failure)
{
    if (QDesktopServices::openUrl(url))
        return true;
    Messages().showBox(Msg::Information, Program().App_Title,
                       failure + QStringLiteral("\n\n")
                           + (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString()));
    return false;
}

namespace {

// The program's own window for a page or a text file: the help when the
// desktop has no program for it, a log. Escape closes it.
class DocumentWindow : public QWidget
{
public:
    explicit DocumentWindow(QWidget *parent)
        : QWidget(parent, Qt::Window)
        , m_text(new QTextBrowser(this))
    {
        setObjectName(QStringLiteral("frmDocument"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_text->setObjectName(QStringLiteral("txtDocument"));
        m_text->setOpenExternalLinks(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_text);
        resize(760, 560);
    }

    // Hangs the window from `parent` (the kit's window). From a modal dialog
    // (a picker) it must hang, or that dialog blocks it; as the dialog
    // closes, the window moves to the window the dialog hung from and stays
    // open there: the help outlives the picker it was asked from.
    void hangFrom(QWidget *parent)
    {
        if (parentWidget() != parent)
            setParent(parent, Qt::Window);
        if (m_modal && m_modal != parent)
            m_modal->removeEventFilter(this);
        m_modal = parent && parent->isModal() ? parent : nullptr;
        if (m_modal)
            m_modal->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_modal.data() && event->type() == QEvent::Hide)
            leaveClosingDialog();
        return QWidget::eventFilter(watched, event);
    }

    bool showFile(const QString &title, const QString &file, const QString &section)
    {
        const QString suffix = QFileInfo(file).suffix().toLower();
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(input.readAll());
        m_text->document()->setBaseUrl(QUrl::fromLocalFile(file));
        m_text->setSearchPaths({QFileInfo(file).absolutePath()});
        if (suffix == u"md" || suffix == u"markdown")
            m_text->setMarkdown(text);
        else if (suffix == u"html" || suffix == u"htm")
            m_text->setHtml(text);
        else
            m_text->setPlainText(text);
        setWindowTitle(title);
        if (isMinimized())
            showNormal();
        else
            QWidget::show();
        raise();
        activateWindow();
        m_text->setFocus(Qt::OtherFocusReason);
        showSection(section);
        // Once more when the window has its size from the window manager.
        QTimer::singleShot(0, this, [this, section] { showSection(section); });
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void leaveClosingDialog()
    {
        QWidget *dialog = m_modal.data();
        dialog->removeEventFilter(this);
        m_modal.clear();
        // Hidden with its dialog, not closed by the user: shown again.
        const bool open = !testAttribute(Qt::WA_WState_Hidden);
        const QRect frame = geometry();
        QWidget *outer = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        hangFrom(outer);
        setGeometry(frame);
        if (open)
            QWidget::show();
    }

    // The section's heading at the top of the window: the text is laid out
    // for the window's width first, so that the place is the one shown.
    void showSection(const QString &section)
    {
        QTextBlock heading;
        if (!section.trimmed().isEmpty())
            for (QTextBlock b = m_text->document()->begin(); b.isValid() && !heading.isValid(); b = b.next())
                if (b.blockFormat().headingLevel() > 0 && b.text().trimmed().endsWith(section.trimmed(), Qt::CaseInsensitive))
                    heading = b;
        QTextCursor cursor(heading.isValid() ? heading : m_text->document()->begin());
        m_text->setTextCursor(cursor);
        m_text->document()->setTextWidth(m_text->viewport()->width());
        const qreal top = m_text->document()->documentLayout()->blockBoundingRect(cursor.block()).top();
        m_text->verticalScrollBar()->setValue(int(top));
    }

    QTextBrowser *m_text;
    QPointer<QWidget> m_modal; // the modal dialog the window hangs from
};

QPointer<DocumentWindow> &documentWindow()
{
    static QPointer<DocumentWindow> window;
    return window;
}

} // namespace

bool isDocumentShownByProgram(const QString &file)
{
    static const QStringList shown = {QStringLiteral("md"),  QStringLiteral("markdown"), QStringLiteral("html"),
                                      QStringLiteral("htm"), QStringLiteral("txt"),      QStringLiteral("log"),
                                      QStringLiteral("csv"), QStringLiteral("xml"),      QStringLiteral("json")};
    return shown.contains(QFileInfo(file).suffix().toLower());
}

bool Show_Document_Window(const QString &title, const QString &file, const QString &section)
{
    QPointer<DocumentWindow> &window = documentWindow();
    // Hung from the kit's window (the modal dialog in front, else the main
    // window), so that it shows in front of it; asked from a modal dialog it
    // hangs from that dialog, else the dialog blocks it.
    QWidget *asking = dialogParent();
    if (!window)
        window = new DocumentWindow(asking);
    window->hangFrom(asking && asking->isModal() ? asking : window->parentWidget());
    if (window->showFile(title, file, section))
        return true;
    Messages().showBox(Msg::Critical, Program().App_Title,
                       QStringLiteral("Error opening ") + QDir::toNativeSeparators(file) + QStringLiteral(":\nThe file cannot be read."));
    return false;
}

std::unique_ptr<QFile> Open_Input_File(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (QFileInfo(path).isFile() && file->open(QIODevice::ReadOnly | QIODevice::Text))
        return file;
    const QString reason = QFileInfo::exists(path) ? file->errorString() : QStringLiteral("File not found");
    Messages().showBox(Msg::OkOnly, Program().App_Title, QStringLiteral("Error opening ") + path + QStringLiteral(":\n") + reason);
    return nullptr;
}

bool Create_Folder_Path(QString &folderPath)
{
    if (folderPath.trimmed().isEmpty())
        return false;
    if (!folderPath.endsWith(u'/') && !folderPath.endsWith(u'\\'))
        folderPath += u'/';
    QDir dir;
    if (dir.mkpath(folderPath) && QFileInfo(folderPath).isDir())
        return true;
    Show_Message(QStringLiteral("Unable to create folder. Create manual if network drive.\n") + folderPath,
                 QStringLiteral("Error Code: 52"), Msg::Critical);
    return false;
}

void Show_Item_Image(QLabel *target, const QString &fileName)
{
    if (!target)
        return;
    if (fileName.trimmed().isEmpty()) {
        target->clear();
        return;
    }
    const QString helpPath = Current_Login()->HelpPath;
    if (helpPath.contains(QLatin1String("://")))
        return; // pictures are read from a local help folder only
    const QString file = pathInside(helpPath, fileName.trimmed());
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Show_Message(QStringLiteral("Path / File or Method not supported."), QString(), Msg::Critical);
        return;
    }
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        Show_Message(QStringLiteral("Image format not support."), QStringLiteral("Accept only .bmp amd .gif only"),
                     Msg::Critical);
        return;
    }
    target->setPixmap(QPixmap::fromImage(image));
}

} // namespace wms
