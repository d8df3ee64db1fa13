/*
 * Checks the helpers that show item images and documents, open files and create folders, using
 * real files in a temporary directory. SetUp builds a help folder with one good image and one
 * false one, and puts a valid image just outside it, so that a refusal can be traced to location,
 * content or absence. Failures are read from the boxes recorded in `messages`, which some tests
 * clear first to look at one call alone. The last test needs the main frame shown before it opens
 * a dialog and a help window on it.
 */
#include "support/SignedOnFixture.h"

#include "core/PlatformHelpers.h"

#include "support/TestMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>

using namespace wms;
using namespace wms::test;

namespace {

class PlatformHelpersTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        help = QDir(tempDir.path()).filePath(QStringLiteral("help"));
        // Creates the help folder and its items folder in one go. A failed ASSERT in SetUp keeps
        // the test body from running on half-built files.
        ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("/items")));
        session.HelpPath = help;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(help + QStringLiteral("/items/box.png")));
        // Has an image's name but plain text inside, so it passes the path check and fails only
        // when read as a picture.
        QFile notImage(help + QStringLiteral("/items/notes.png"));
        ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
        notImage.write("not a picture");
        // A genuine PNG beside the help folder: when it is refused, the reason can only be where
        // it lies.
        QFile outside(tempDir.path() + QStringLiteral("/secret.png"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        image.save(&outside, "PNG");
    }

    QString help;
};

TEST_F(PlatformHelpersTest, ShowItemImageStaysInTheHelpFolder)
{
    QLabel label;
    // A backslash is accepted as the folder separator.
    Show_Item_Image(&label, QStringLiteral("items\\box.png"));
    EXPECT_FALSE(label.pixmap().isNull());
    EXPECT_TRUE(messages.boxes().isEmpty());

    // A blank name clears the earlier picture.
    Show_Item_Image(&label, QStringLiteral(" "));
    EXPECT_TRUE(label.pixmap().isNull());

    // Three ways out: straight up, up through an existing subfolder, and an absolute path. Each
    // must leave the label empty and show exactly one box.
    for (const QString &escape : {QStringLiteral("../secret.png"), QStringLiteral("items/../../secret.png"),
                                  tempDir.path() + QStringLiteral("/secret.png")}) {
        messages.clear();
        Show_Item_Image(&label, escape);
        EXPECT_TRUE(label.pixmap().isNull()) << qPrintable(escape);
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("Path / File or Method not supported."));
    }

    messages.clear();
    Show_Item_Image(&label, QStringLiteral("items/notes.png"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Image format not support.\n\n \u2022 Accept only .bmp amd .gif only"));
}

TEST_F(PlatformHelpersTest, PathInsideRefusesEscapes)
{
    EXPECT_FALSE(pathInside(help, QStringLiteral("items/box.png")).isEmpty());
    EXPECT_TRUE(pathInside(help, QStringLiteral("../secret.png")).isEmpty());
    // An empty result also stands for a file that lies inside the base but does not exist.
    EXPECT_TRUE(pathInside(help, QStringLiteral("items/none.png")).isEmpty());
    // A sibling folder whose name begins like the base is outside it.
    ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("2")));
    // Opening for writing creates the file, so the refusal below is not for absence. A bare text
    // comparison would let it through, since ".../help2/x.png" begins with ".../help".
    QFile sibling(help + QStringLiteral("2/x.png"));
    ASSERT_TRUE(sibling.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pathInside(help, QStringLiteral("../help2/x.png")).isEmpty());
}

TEST_F(PlatformHelpersTest, OpenInputFile)
{
    const QString path = help + QStringLiteral("/list.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("line 1\nline 2\n");
    // Closing flushes the lines to disk before the helper reads them.
    f.close();
    auto in = Open_Input_File(path);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->readLine(), QByteArray("line 1\n"));

    EXPECT_FALSE(Open_Input_File(help + QStringLiteral("/none.txt")));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error opening ") + help + QStringLiteral("/none.txt:\n")));
    // A folder exists but cannot be opened as an input file, so it yields nothing as well.
    EXPECT_FALSE(Open_Input_File(help));
}

TEST_F(PlatformHelpersTest, CreateFolderPath)
{
    QString folder = tempDir.path() + QStringLiteral("/a/b/c");
    EXPECT_TRUE(Create_Folder_Path(folder));
    // The argument is changed in place: missing levels are created and a trailing slash is added,
    // ready for a file name to be appended.
    EXPECT_EQ(folder, tempDir.path() + QStringLiteral("/a/b/c/"));
    EXPECT_TRUE(QDir(folder).exists());

    // A file stands where a folder should be.
    QString blocked = help + QStringLiteral("/items/box.png/sub");
    EXPECT_FALSE(Create_Folder_Path(blocked));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Unable to create folder. Create manual if network drive.\n")));
    EXPECT_TRUE(messages.lastBox().text.endsWith(QStringLiteral("Error Code: 52")));
}

TEST_F(PlatformHelpersTest, OpenFileViewerRefusesMissingAndOutsideFiles)
{
    EXPECT_FALSE(Open_File_Viewer(help + QStringLiteral("/none.txt")));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error opening ")));
    messages.clear();
    // With a base folder given, a relative name is held inside it. The file exists, so this
    // refusal is about its place, and it is reported once.
    EXPECT_FALSE(Open_File_Viewer(QStringLiteral("../secret.png"), help));
    EXPECT_EQ(messages.boxes().size(), 1);
}

// F1 in a picker (a modal dialog): the help hangs from the picker, which
// would block it otherwise, and when the picker closes it moves to the window
// the picker hung from and stays open there.
TEST_F(PlatformHelpersTest, TheHelpAskedFromAPickerOutlivesThePicker)
{
    showMainFrame();
    const QString page = help + QStringLiteral("/guide.txt");
    QFile text(page);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Receipts\n");
    text.close();

    auto *picker = new QDialog(frame.get());
    picker->setModal(true);
    picker->show();
    // The help has to be asked for while the picker is the active modal window, as its parent is
    // chosen from that state.
    ASSERT_EQ(QApplication::activeModalWidget(), picker);
    ASSERT_TRUE(Show_Document_Window(QStringLiteral("Help - Receipts"), page));
    // A QPointer turns null when its widget is destroyed, so the checks after the picker's end can
    // tell a closed help from a surviving one without touching freed memory.
    QPointer<QWidget> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmDocument" && w->isVisible())
            shown = w;
    ASSERT_FALSE(shown.isNull()) << "the help shows";
    EXPECT_EQ(shown->parentWidget(), picker) << "the picker would block a help hung elsewhere";

    picker->hide();
    // Qt deletes a widget's children along with it, so the help survives only if it has been given
    // another parent by this point.
    delete picker;
    // Lets events still pending from the picker's end run before the help is examined.
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown.isNull()) << "the help closed with the picker";
    EXPECT_TRUE(shown->isVisible()) << "the help stays open";
    EXPECT_EQ(shown->parentWidget(), frame->window()) << "it hangs from the window the picker hung from";
    shown->close();
    QCoreApplication::processEvents();
}

} // namespace
