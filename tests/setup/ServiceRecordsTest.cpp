// How a procedure note is cut into the chunks it is stored in.
#include "setup/frmEnhancement.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(NoteChunksTest, ANoteOfAnyLengthIsCutIntoWholeChunksThatJoinBackToIt)
{
    const struct
    {
        int length;
        QList<int> chunkLengths;
    } cases[] = {
        {0, {0}},                 // an empty note is one empty chunk (it deletes the note)
        {1999, {1999}},
        {2000, {2000, 0}},        // an exact multiple ends with an empty chunk
        {2001, {2000, 1}},
        {4001, {2000, 2000, 1}},
        {40000, QList<int>(20, 2000) << 0}, // beyond the 17 chunks a 16-bit count allowed
    };
    for (const auto &c : cases) {
        QString note;
        for (int i = 0; i < c.length; ++i)
            note += QChar(u'a' + i % 26);
        const QStringList chunks = frmEnhancement::Note_Chunks(note);
        QList<int> lengths;
        for (const QString &chunk : chunks)
            lengths << int(chunk.size());
        EXPECT_EQ(lengths, c.chunkLengths) << "note of " << c.length;
        EXPECT_EQ(chunks.join(QString()), note) << "note of " << c.length;
    }
}

// Call texts send a text trimmed: a cut next to a blank would lose it.
TEST(NoteChunksTest, NoChunkBeginsOrEndsWithABlankSoTheNoteComesBackWhole)
{
    for (const QString &word : {QStringLiteral("word "), QStringLiteral("ab\n"), QStringLiteral("line.\n\n")}) {
        QString note;
        while (note.size() < 6000)
            note += word;
        note += QStringLiteral("end");
        const QStringList chunks = frmEnhancement::Note_Chunks(note);
        EXPECT_EQ(chunks.join(QString()), note);
        for (const QString &chunk : chunks) {
            EXPECT_LE(chunk.size(), frmEnhancement::kNoteChunkLength);
            EXPECT_EQ(chunk, chunk.trimmed()) << word.toStdString();
        }
    }
}

} // namespace
