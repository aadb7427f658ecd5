// Gallery files and the gallery list: the bytes written, older versions
// and forms read, writes that leave nothing half done, and damaged files
// that are reported once and never crash or get written over.
#include "common/full_disk.h"
#include "common/test_support.h"
#include "gallery_test_support.h"
#include "platform/file.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>

namespace {

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Tests may put in a reader of their own; the program's comes back.
    void TearDown() override { QvGallery::SetOlderRecordReader(programReader); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList GalleryFiles() const {
        return QDir(dir.path()).entryList({QStringLiteral("*.gal")}, QDir::Files, QDir::Name);
    }
    // A fresh look at a file, as another drawing would have.
    static std::vector<double> Ratios(QvGallery& g) {
        std::vector<double> ratios;
        for (int i = 0; i < g.GetFigureCount(); ++i)
            ratios.push_back(g.GetFigureAt(i)->GetAspectRatio());
        return ratios;
    }
    static QStringList Descriptions(QvGallery& g) {
        QStringList texts;
        for (int i = 0; i < g.GetFigureCount(); ++i)
            texts << g.GetDescription(i);
        return texts;
    }

    QTemporaryDir dir;
    const QvGallery::OlderRecordReader programReader = QvGallery::SetOlderRecordReader(nullptr);
};

TEST_F(GalleryTest, NewGalleryIsExactlyTheseBytes) {
    QvGalleryList list;
    list.Scan(dir.path());
    EXPECT_EQ(list.GetFolder(), dir.path() + "/");
    ASSERT_EQ(list.CreateGallery(QStringLiteral("Shapes")), 0);
    EXPECT_EQ(ReadBytes(Path("Shapes.gal")),
              Hex("0B") + "ZKW2Gallery" + Hex("02 00 06") + "Shapes" + Hex("00 00 00 00 00"));
    EXPECT_EQ(list.GetGalleryTitle(0), "Shapes");
    // Just written, so it can be written again.
    EXPECT_TRUE(list.IsWritable(0));
}

TEST_F(GalleryTest, FolderEndsInExactlyOneSeparator) {
    QvGalleryList list;
    for (auto [given, kept] : {std::pair{"/srv/g", "/srv/g/"}, std::pair{"/srv/g/", "/srv/g/"},
                               std::pair{"/srv/g//", "/srv/g/"}}) {
        list.SetFolder(QString::fromLatin1(given));
        EXPECT_EQ(list.GetFolder(), QString::fromLatin1(kept)) << given;
    }
    list.Scan(QString());
    EXPECT_EQ(list.GetFolder(), QvGalleryList::DefaultFolder() + "/");
    EXPECT_TRUE(list.GetFolder().endsWith("/Galleries/"));
}

TEST_F(GalleryTest, OlderVersionsLoadAndSaveAsVersionTwo) {
    auto first = MakeGalleryFigure(0.5), second = MakeGalleryFigure(2.0);
    auto fileOfVersion = [&](WORD version) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar << QString::fromLatin1(QvGallery::Magic) << version;
        if (version >= 1) {
            std::vector<QvFigGallery*> figures{first.get(), second.get()};
            ar << QStringLiteral("Old");
            SerializeObjectList<QvFigGallery>(ar, figures);
        }
        if (version >= 2) {
            ar << QStringLiteral("About") << WORD(2) << QStringLiteral("a") << QStringLiteral("b");
        }
        return bytes;
    };

    WriteBytes(Path("v1.gal"), fileOfVersion(1));
    QvGallery v1;
    v1.Load(Path("v1.gal"));
    EXPECT_EQ(v1.GetTitle(), "Old");
    EXPECT_EQ(Ratios(v1), (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(Descriptions(v1), (QStringList{"", ""}));
    EXPECT_EQ(Store(v1.GetFigureAt(1)), Store(second.get()));
    v1.SetDescription(QStringLiteral("tall"), 1);
    ASSERT_TRUE(v1.Save());
    EXPECT_EQ(ReadBytes(Path("v1.gal")).mid(12, 2), Hex("02 00"));
    QvGallery again;
    again.Load(Path("v1.gal"));
    EXPECT_EQ(Ratios(again), (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(Descriptions(again), (QStringList{"", "tall"}));

    // Version 0 holds nothing after the version; a later one reads as 2.
    WriteBytes(Path("v0.gal"), fileOfVersion(0));
    QvGallery v0;
    v0.Load(Path("v0.gal"));
    EXPECT_EQ(v0.GetFigureCount(), 0);
    EXPECT_EQ(v0.GetTitle(), "");
    WriteBytes(Path("v3.gal"), fileOfVersion(3));
    QvGallery v3;
    v3.Load(Path("v3.gal"));
    EXPECT_EQ(Descriptions(v3), (QStringList{"a", "b"}));
    EXPECT_EQ(v3.GetGalleryDescription(), "About");
}

// Older galleries: a 50-byte title, a 16-bit count and records.  The
// stand-in reader takes one byte per record: 'C' a container, 'P' a plain
// figure, 'N' a record that makes nothing.
QvFigure* ReadStandInRecord(QIODevice& file, QvLegacyLosses&) {
    char kind = 0;
    if (!file.getChar(&kind))
        throw CArchiveException(CArchiveException::endOfFile);
    switch (kind) {
    case 'C':
        return MakeGalleryFigure(1.0).release();
    case 'P':
        return QvFigure::CreateForTool(QvFigLine::ToolId).release();
    case 'N':
        return nullptr;
    default:
        throw CArchiveException(CArchiveException::badClass);
    }
}

QByteArray OlderGallery(const QByteArray& records) {
    QByteArray title("Old shapes\0left over", 20);
    title.resize(QvGallery::OlderTitleBytes, '\0');
    const short count = short(records.size());
    return title + QByteArray(reinterpret_cast<const char*>(&count), 2) + records;
}

TEST_F(GalleryTest, OlderFormKeepsOnlyItsContainers) {
    QvGallery::SetOlderRecordReader(ReadStandInRecord);
    // A record the reader knows no kind of is no older gallery.
    WriteBytes(Path("none.gal"), OlderGallery("CXC"));
    {
        QvGallery none;
        MessageRecorder recorder;
        none.Load(Path("none.gal"));
        EXPECT_EQ(none.GetFigureCount(), 0);
        EXPECT_FALSE(none.IsReadable());
        EXPECT_EQ(recorder.messages.size(), 1u);
        ASSERT_TRUE(QFile::remove(Path("none.gal")));
    }
    // Records that make no figure, and figures that are no containers, are
    // passed over.
    WriteBytes(Path("old.gal"), OlderGallery("CPCNPC"));
    QvGalleryList list;
    list.Scan(dir.path());
    EXPECT_EQ(list.GetGalleryTitle(0), "Old shapes");
    QvGallery& old = *list.GetGallery(0);
    EXPECT_EQ(old.GetFigureCount(), 3);
    EXPECT_EQ(Descriptions(old), (QStringList{"", "", ""}));

    // The first save writes the current form.
    ASSERT_TRUE(list.SetGalleryDescription(QStringLiteral("converted"), 0));
    EXPECT_TRUE(ReadBytes(Path("old.gal")).startsWith(Hex("0B") + "ZKW2Gallery" + Hex("02 00")));
    QvGallery::SetOlderRecordReader(nullptr);
    QvGallery current;
    current.Load(Path("old.gal"));
    EXPECT_EQ(current.GetTitle(), "Old shapes");
    EXPECT_EQ(current.GetFigureCount(), 3);
    EXPECT_EQ(current.GetGalleryDescription(), "converted");
}

TEST_F(GalleryTest, OlderFormWithoutAReaderIsReportedAndKept) {
    const QByteArray bytes = OlderGallery("CC");
    WriteBytes(Path("old.gal"), bytes);
    QvGalleryList list;
    list.Scan(dir.path());
    MessageRecorder recorder;
    EXPECT_EQ(list.GetFigureCount(0), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, QvGallery::OlderFormatMessage(Path("old.gal")));
    EXPECT_FALSE(list.IsWritable(0));
    EXPECT_FALSE(list.GetGallery(0)->AddFigure(MakeGalleryFigure(1.0).release()));
    EXPECT_EQ(ReadBytes(Path("old.gal")), bytes);
}

TEST_F(GalleryTest, RemovingOneOfThreeLeavesTheOtherTwo) {
    WriteGallery(Path("three.gal"), QStringLiteral("Three"), 3);
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetFigureCount(0), 3);
    list.Select(0, 1);
    ASSERT_TRUE(list.DeleteSelectedFigure());
    EXPECT_EQ(list.GetSelectedGallery(), -1);
    EXPECT_EQ(list.GetSelectedFigure(), -1);

    QvGallery back;
    back.Load(Path("three.gal"));
    EXPECT_EQ(Ratios(back), (std::vector<double>{0.5, 0.75}));
    EXPECT_EQ(Descriptions(back), (QStringList{"0", "2"}));
}

TEST_F(GalleryTest, MovesWriteOnlyWhenTheyMoveAndTheSelectionFollows) {
    WriteGallery(Path("three.gal"), QStringLiteral("Three"), 3);
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetFigureCount(0), 3);
    // Without the file, any write would show as a new one.
    ASSERT_TRUE(QFile::remove(Path("three.gal")));
    list.Select(0, 0);
    EXPECT_TRUE(list.MoveSelectedFigureUp(0, 0));
    EXPECT_TRUE(list.MoveSelectedFigureDown(0, 2));
    EXPECT_FALSE(QFile::exists(Path("three.gal")));
    EXPECT_EQ(list.GetSelectedFigure(), 0);

    ASSERT_TRUE(list.MoveSelectedFigureDown(0, 0));
    EXPECT_EQ(list.GetSelectedFigure(), 1);
    QvGallery back;
    back.Load(Path("three.gal"));
    EXPECT_EQ(Ratios(back), (std::vector<double>{0.625, 0.5, 0.75}));
    EXPECT_EQ(Descriptions(back), (QStringList{"1", "0", "2"}));
}

// Two drawings' lists on one folder: each change one writes, the other
// reads again before it shows the gallery and before it writes its own
// change; a file that did not change is not read again.
TEST_F(GalleryTest, AListReadsAgainWhatAnotherListWroteSince) {
    WriteGallery(Path("three.gal"), QStringLiteral("Three"), 3);
    WriteGallery(Path("other.gal"), QStringLiteral("Other"), 1);
    QvGalleryList first, second;
    first.Scan(dir.path());
    second.Scan(dir.path());
    ASSERT_EQ(first.GetGalleryTitle(0), "Other");
    ASSERT_EQ(first.GetFigureCount(1), 3);
    ASSERT_EQ(second.GetFigureCount(1), 3);
    QvFigGallery* kept = first.GetFigure(1, 0);
    first.Refresh();
    EXPECT_EQ(first.GetFigure(1, 0), kept);

    // A figure added through the second list shows in the first.
    ASSERT_TRUE(second.AddFigureToGallery(MakeGalleryFigure(2.0).release(), 1));
    first.Refresh();
    ASSERT_EQ(first.GetFigureCount(1), 4);
    EXPECT_EQ(first.GetFigure(1, 3)->GetAspectRatio(), 2.0);
    // Changes through either list keep what the other wrote, without a
    // refresh of the list in between.
    second.Select(1, 0);
    ASSERT_TRUE(second.SetSelectedFigureDescription(QStringLiteral("first")));
    ASSERT_TRUE(first.AddFigureToGallery(MakeGalleryFigure(3.0).release(), 1));
    ASSERT_TRUE(second.MoveSelectedFigureDown(1, 0));
    ASSERT_TRUE(first.SetGalleryDescription(QStringLiteral("Five"), 1));
    QvGallery back;
    back.Load(Path("three.gal"));
    EXPECT_EQ(Ratios(back), (std::vector<double>{0.625, 0.5, 0.75, 2.0, 3.0}));
    EXPECT_EQ(Descriptions(back), (QStringList{"1", "first", "2", "", ""}));
    EXPECT_EQ(back.GetGalleryDescription(), "Five");

    // A choice the gallery no longer holds is dropped; a title changed in
    // a gallery not read yet is read again.
    first.Select(1, 4);
    second.Select(1, 4);
    ASSERT_TRUE(second.DeleteSelectedFigure());
    ASSERT_TRUE(second.RetitleGallery(0, QStringLiteral("Renamed")));
    first.Refresh();
    EXPECT_FALSE(first.HasSelectedFigure());
    EXPECT_EQ(first.GetGalleryTitle(0), "Renamed");
    EXPECT_FALSE(first.GetGallery(0)->IsLoaded());

    // Written over with what cannot be read: said once, never written over.
    WriteBytes(Path("three.gal"), "damaged");
    MessageRecorder recorder;
    first.Refresh();
    EXPECT_FALSE(first.AddFigureToGallery(MakeGalleryFigure(1.0).release(), 1));
    first.Refresh();
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_FALSE(first.IsReadable(1));
    EXPECT_EQ(ReadBytes(Path("three.gal")), "damaged");
}

// Two drawings on one gallery of A, B, C, D: a change goes to the figure
// its drawing chose, wherever another drawing has moved it since.
TEST_F(GalleryTest, AChangeGoesToTheChosenFigureWhereverItIsNow) {
    WriteGallery(Path("abcd.gal"), QStringLiteral("ABCD"), 4);
    // A and B are 0.5 and 0.625.
    const double c = 0.75, d = 0.875;
    QvGalleryList first, second;
    first.Scan(dir.path());
    second.Scan(dir.path());
    ASSERT_EQ(first.GetFigureCount(0), 4);
    ASSERT_EQ(second.GetFigureCount(0), 4);
    auto stored = [&] {
        QvGallery back;
        back.Load(Path("abcd.gal"));
        return std::pair{Ratios(back), Descriptions(back)};
    };

    // The first chooses B, the second deletes A, the first deletes B.
    first.Select(0, 1);
    second.Select(0, 0);
    ASSERT_TRUE(second.DeleteSelectedFigure());
    ASSERT_TRUE(first.DeleteSelectedFigure());
    EXPECT_EQ(stored(), std::pair(std::vector<double>{c, d}, QStringList{"2", "3"}));

    // The first chooses D, the second moves it up; the first describes
    // it and moves it down again.
    first.Select(0, 1);
    // Each shows the gallery as it is when its browser opens.
    second.Refresh();
    second.Select(0, 1);
    ASSERT_TRUE(second.MoveSelectedFigureUp(0, 1));
    ASSERT_TRUE(first.SetSelectedFigureDescription(QStringLiteral("chosen")));
    EXPECT_EQ(stored(), std::pair(std::vector<double>{d, c}, QStringList{"chosen", "2"}));
    ASSERT_TRUE(first.MoveSelectedFigureDown(0, first.GetSelectedFigure()));
    EXPECT_EQ(stored(), std::pair(std::vector<double>{c, d}, QStringList{"2", "chosen"}));
    EXPECT_EQ(first.GetSelectedFigure(), 1);

    // The second deletes D: the first's change to it is said and changes
    // nothing.
    second.Refresh();
    second.Select(0, 1);
    ASSERT_TRUE(second.DeleteSelectedFigure());
    const QByteArray left = ReadBytes(Path("abcd.gal"));
    EXPECT_FALSE(first.SetSelectedFigureDescription(QStringLiteral("again")));
    EXPECT_EQ(first.FailureMessage(0), QvGallery::FigureGoneMessage(Path("abcd.gal")));
    EXPECT_FALSE(first.HasSelectedFigure());
    EXPECT_EQ(ReadBytes(Path("abcd.gal")), left);
}

// Two drawings on twins, figures stored with the same bytes: they are
// told apart by their descriptions, and twins described alike by their
// place among each other.  A change for a twin another drawing deleted
// says so and changes nothing; it never lands on the other twin.
TEST_F(GalleryTest, AChangeForADeletedFigureNeverLandsOnItsTwin) {
    const double twin = 1.0, b = 2.0, c = 3.0;
    auto write = [&](const std::vector<std::pair<double, QString>>& figures) {
        QvGallery gallery;
        gallery.SetPath(Path("twins.gal"));
        gallery.MarkLoaded();
        for (const auto& [ratio, text] : figures) {
            gallery.AddFigure(MakeGalleryFigure(ratio).release());
            gallery.SetDescription(text, gallery.GetFigureCount() - 1);
        }
        ASSERT_TRUE(gallery.WriteWithTitle(QStringLiteral("Twins")));
    };
    auto stored = [&] {
        QvGallery back;
        back.Load(Path("twins.gal"));
        return std::pair{Ratios(back), Descriptions(back)};
    };
    // Both drawings show the whole gallery.
    auto show = [&](QvGalleryList& one, QvGalleryList& other, int count) {
        one.Scan(dir.path());
        other.Scan(dir.path());
        return one.GetFigureCount(0) == count && other.GetFigureCount(0) == count;
    };
    const std::function<bool(QvGalleryList&)> changes[] = {
        [](QvGalleryList& list) { return list.SetSelectedFigureDescription(QStringLiteral("x")); },
        [](QvGalleryList& list) { return list.DeleteSelectedFigure(); },
    };
    // The other drawing deletes "right copy", or the first of two alike,
    // each the figure the first drawing chose.
    const std::pair<QStringList, int> galleries[] = {
        {{"left copy", "right copy"}, 1},
        {{"copy", "copy"}, 0},
    };
    for (const auto& [texts, chosen] : galleries) {
        for (size_t k = 0; k < std::size(changes); ++k) {
            SCOPED_TRACE(testing::Message() << texts.join(',').toStdString() << ", change " << k);
            write({{twin, texts[0]}, {twin, texts[1]}});
            QvGalleryList first, second;
            ASSERT_TRUE(show(first, second, 2));
            ASSERT_EQ(Store(first.GetFigure(0, 0)), Store(first.GetFigure(0, 1)));
            first.Select(0, chosen);
            second.Select(0, chosen);
            ASSERT_TRUE(second.DeleteSelectedFigure());
            const QByteArray left = ReadBytes(Path("twins.gal"));
            EXPECT_FALSE(changes[k](first));
            EXPECT_EQ(first.FailureMessage(0), QvGallery::FigureGoneMessage(Path("twins.gal")));
            EXPECT_FALSE(first.HasSelectedFigure());
            EXPECT_EQ(ReadBytes(Path("twins.gal")), left);
        }
    }

    // A twin that is still there is found, by its description ...
    write({{twin, "left copy"}, {twin, "right copy"}});
    QvGalleryList first, second;
    ASSERT_TRUE(show(first, second, 2));
    first.Select(0, 1);
    second.Select(0, 0);
    ASSERT_TRUE(second.DeleteSelectedFigure());
    ASSERT_TRUE(first.SetSelectedFigureDescription(QStringLiteral("chosen")));
    EXPECT_EQ(stored(), std::pair(std::vector<double>{twin}, QStringList{"chosen"}));

    // ... or by its place among those alike, wherever the other drawing
    // has moved the two: the second of A A B C, which ends B C A A.
    write({{twin, "copy"}, {twin, "copy"}, {b, "b"}, {c, "c"}});
    QvGalleryList one, other;
    ASSERT_TRUE(show(one, other, 4));
    one.Select(0, 1);
    for (int f : {1, 2, 0, 1})
        ASSERT_TRUE(other.MoveSelectedFigureDown(0, f)) << f;
    ASSERT_EQ(stored(), std::pair(std::vector<double>{b, c, twin, twin},
                                  QStringList{"b", "c", "copy", "copy"}));
    ASSERT_TRUE(one.SetSelectedFigureDescription(QStringLiteral("chosen")));
    EXPECT_EQ(stored(), std::pair(std::vector<double>{b, c, twin, twin},
                                  QStringList{"b", "c", "copy", "chosen"}));
    EXPECT_EQ(one.GetSelectedFigure(), 3);

    // A twin described anew by the other drawing went nowhere: a change
    // to the chosen one, at its place or described anew itself, lands on it.
    for (const int described : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "described " << described);
        write({{twin, ""}, {twin, ""}});
        QvGalleryList mine, theirs;
        ASSERT_TRUE(show(mine, theirs, 2));
        mine.Select(0, 1);
        theirs.Select(0, described);
        ASSERT_TRUE(theirs.SetSelectedFigureDescription(QStringLiteral("triangle")));
        ASSERT_TRUE(mine.DeleteSelectedFigure());
        EXPECT_EQ(stored(), std::pair(std::vector<double>{twin},
                                      QStringList{described == 0 ? "triangle" : ""}));
    }
}

// While another program holds the gallery's lock, every change says so
// and changes nothing, in the file or in memory.
TEST_F(GalleryTest, AChangeThatCannotGetTheLockChangesNothing) {
    WriteGallery(Path("three.gal"), QStringLiteral("Three"), 3);
    const QByteArray before = ReadBytes(Path("three.gal"));
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetFigureCount(0), 3);
    list.Select(0, 1);
    const std::function<bool()> changes[] = {
        [&] { return list.AddFigureToGallery(MakeGalleryFigure(3.0).release(), 0); },
        [&] { return list.DeleteSelectedFigure(); },
        [&] { return list.MoveSelectedFigureUp(0, 1); },
        [&] { return list.MoveSelectedFigureDown(0, 1); },
        [&] { return list.SetSelectedFigureDescription(QStringLiteral("x")); },
        [&] { return list.SetGalleryDescription(QStringLiteral("x"), 0); },
        [&] { return list.RetitleGallery(0, QStringLiteral("x")); },
    };
    {
        QvFileLock held(QvGallery::LockPath(Path("three.gal")));
        ASSERT_EQ(held.Lock(0), QvFileLock::Held);
        const int wait = QvGallery::SetLockWait(0);
        for (size_t i = 0; i < std::size(changes); ++i) {
            EXPECT_FALSE(changes[i]()) << i;
            EXPECT_EQ(list.FailureMessage(0), QvGallery::BusyMessage(Path("three.gal"))) << i;
            EXPECT_EQ(ReadBytes(Path("three.gal")), before) << i;
            QvGallery& g = *list.GetGallery(0);
            EXPECT_EQ(Ratios(g), (std::vector<double>{0.5, 0.625, 0.75})) << i;
            EXPECT_EQ(Descriptions(g), (QStringList{"0", "1", "2"})) << i;
            EXPECT_EQ(g.GetTitle(), "Three") << i;
            EXPECT_EQ(g.GetGalleryDescription(), "") << i;
            EXPECT_EQ(list.GetSelectedFigure(), 1) << i;
        }
        QvGallery::SetLockWait(wait);
    }
    // Let go, it goes through.
    ASSERT_TRUE(list.DeleteSelectedFigure());
    QvGallery back;
    back.Load(Path("three.gal"));
    EXPECT_EQ(Ratios(back), (std::vector<double>{0.5, 0.75}));
}

// Run by ProgramsAddingAtOnceLoseNothing as a program of its own: adds
// figures to the one gallery of a folder as Save To Gallery does and
// prints the number of each one it was told is saved.
TEST(GalleryProgram, DISABLED_AddFigures) {
    const QString folder = qEnvironmentVariable("LUMBREL_TEST_GALLERY_FOLDER");
    const int first = qEnvironmentVariableIntValue("LUMBREL_TEST_GALLERY_FIRST");
    const int count = qEnvironmentVariableIntValue("LUMBREL_TEST_GALLERY_ADDS");
    QvGalleryList list;
    list.Scan(folder);
    ASSERT_EQ(list.GetGalleryCount(), 1);
    // Both programs start adding together.
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    for (int i = first; i < first + count; ++i) {
        list.Refresh();
        if (list.AddFigureToGallery(MakeGalleryFigure(1.0 + i / 128.0).release(), 0))
            std::printf("saved %d\n", i);
    }
    std::fflush(stdout);
}

// Two copies of the program adding to one gallery at once: every figure
// either of them was told is saved is in the file.
TEST_F(GalleryTest, ProgramsAddingAtOnceLoseNothing) {
    WriteGallery(Path("shared.gal"), QStringLiteral("Shared"), 0);
    constexpr int kAdds = 50;
    QProcess programs[2];
    for (int p = 0; p < 2; ++p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMBREL_TEST_GALLERY_FOLDER"), dir.path());
        env.insert(QStringLiteral("LUMBREL_TEST_GALLERY_FIRST"), QString::number(p * kAdds));
        env.insert(QStringLiteral("LUMBREL_TEST_GALLERY_ADDS"), QString::number(kAdds));
        programs[p].setProcessEnvironment(env);
        programs[p].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_also_run_disabled_tests"),
                           QStringLiteral("--gtest_filter=GalleryProgram.DISABLED_AddFigures")});
        ASSERT_TRUE(programs[p].waitForStarted(-1));
    }
    auto readLine = [](QProcess& program) {
        while (!program.canReadLine())
            if (!program.waitForReadyRead(-1))
                return QByteArray();
        return program.readLine().trimmed();
    };
    for (QProcess& program : programs)
        while (true) {
            const QByteArray line = readLine(program);
            ASSERT_FALSE(line.isNull()) << "the program ended before adding";
            if (line == "ready")
                break;
        }
    for (QProcess& program : programs) {
        program.write("go\n");
        ASSERT_TRUE(program.waitForBytesWritten(-1));
    }
    std::multiset<double> saved;
    for (QProcess& program : programs) {
        ASSERT_TRUE(program.waitForFinished(-1));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        for (const QByteArray& line : program.readAllStandardOutput().split('\n'))
            if (line.startsWith("saved "))
                saved.insert(1.0 + line.mid(6).toInt() / 128.0);
    }
    QvGallery back;
    back.Load(Path("shared.gal"));
    const std::vector<double> ratios = Ratios(back);
    EXPECT_EQ(std::multiset<double>(ratios.begin(), ratios.end()), saved);
    // Neither waited long enough to give up.
    EXPECT_EQ(saved.size(), size_t(2 * kAdds));
}

TEST_F(GalleryTest, RetitlingKeepsTheFileNameAndTheFigures) {
    WriteGallery(Path("Shapes.gal"), QStringLiteral("Shapes"), 3);
    {
        // Not loaded yet: the rewrite still carries every figure.
        QvGalleryList list;
        list.Scan(dir.path());
        ASSERT_TRUE(list.RetitleGallery(0, QStringLiteral("Circles")));
    }
    EXPECT_EQ(GalleryFiles(), QStringList{"Shapes.gal"});
    QvGalleryList rescanned;
    rescanned.Scan(dir.path());
    EXPECT_EQ(rescanned.GetGalleryTitle(0), "Circles");
    EXPECT_EQ(rescanned.GetFigureCount(0), 3);
}

TEST_F(GalleryTest, CreatingNeverWritesOverAnotherFileOrOutsideTheFolder) {
    WriteGallery(Path("Shapes.gal"), QStringLiteral("Shapes"), 2);
    const QByteArray before = ReadBytes(Path("Shapes.gal"));
    QvGalleryList list;
    list.Scan(dir.path());
    EXPECT_TRUE(list.GalleryExists(QStringLiteral("shapes")));
    EXPECT_FALSE(list.GalleryExists(QStringLiteral("Trees")));
    ASSERT_EQ(list.CreateGallery(QStringLiteral("Shapes")), 1);
    EXPECT_EQ(list.GetGallery(1)->GetPath(), Path("Shapes (2).gal"));
    EXPECT_EQ(ReadBytes(Path("Shapes.gal")), before);

    const std::pair<const char*, const char*> names[] = {
        {"a/b", "a_b.gal"},         {"../up", "___up.gal"},   {"", "Gallery.gal"},
        {".hidden", "_hidden.gal"}, {"a\\b\tc", "a_b_c.gal"}, {"  Trees ", "Trees.gal"},
    };
    for (auto [title, file] : names) {
        EXPECT_EQ(QvGalleryList::FileNameFor(QString::fromLatin1(title)), file) << title;
        int g = list.CreateGallery(QString::fromLatin1(title));
        ASSERT_GE(g, 0) << title;
        EXPECT_EQ(QFileInfo(list.GetGallery(g)->GetPath()).absolutePath(), dir.path()) << title;
        EXPECT_EQ(list.GetGalleryTitle(g), QString::fromLatin1(title));
    }
    const QString longTitle(300, QChar(0x00E9)); // two bytes each in a file name
    int g = list.CreateGallery(longTitle);
    ASSERT_GE(g, 0);
    EXPECT_LE(QFileInfo(list.GetGallery(g)->GetPath()).fileName().toUtf8().size(), 255);
}

// On a full disk neither a new gallery nor a figure added to one is
// written, and each says why: "No space left on device".
TEST_F(GalleryTest, AGalleryThatCannotBeWrittenSaysWhy) {
    SmallTmpfs disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << "this process may not mount a tmpfs";
    const QString folder = QFileInfo(disk.Path(QStringLiteral("any"))).absolutePath();
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QvGalleryList list;
    list.Scan(folder);
    ASSERT_EQ(list.CreateGallery(QStringLiteral("Sets")), 0);
    EXPECT_TRUE(list.CreateFailureReason().isEmpty());
    ASSERT_TRUE(disk.Fill());
    EXPECT_FALSE(list.AddFigureToGallery(MakeGalleryFigure(0.5).release(), 0));
    EXPECT_EQ(
        list.FailureMessage(0).toStdString(),
        QvGallery::WriteFailedMessage(folder + QStringLiteral("/Sets.gal"), full).toStdString());
    EXPECT_EQ(list.CreateGallery(QStringLiteral("Shapes")), -1);
    EXPECT_EQ(list.CreateFailureReason().toStdString(), full.toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Shapes.gal")));
}

TEST_F(GalleryTest, ListFindsGalleriesAndHandsOutCopies) {
    WriteGallery(Path("b.GAL"), QStringLiteral("Bee"), 2);
    WriteGallery(Path("a.gal"), QStringLiteral("Ant"), 1);
    WriteBytes(Path("c.txt"), "not a gallery");
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetGalleryCount(), 2);
    EXPECT_EQ(list.GetGalleryTitle(0), "Ant");
    EXPECT_EQ(list.GetGalleryTitle(1), "Bee");
    EXPECT_EQ(list.GetGalleryTitle(2), "");

    // Nothing is read until asked for.
    EXPECT_EQ(list.GetFigure(1, 0), nullptr);
    EXPECT_EQ(list.GetFigureCount(1), 2);
    QvFigGallery* stored = list.GetFigure(1, 1);
    ASSERT_TRUE(stored);

    for (auto [g, f] : {std::pair{2, 0}, std::pair{1, 2}, std::pair{-1, 0}, std::pair{1, -1}})
        list.Select(g, f);
    EXPECT_FALSE(list.HasSelectedFigure());
    EXPECT_EQ(list.CreateSelectedFigure(), nullptr);
    list.Select(1, 1);
    auto copy = list.CreateSelectedFigure();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), stored);
    EXPECT_EQ(copy->GetAspectRatio(), 0.625);
    EXPECT_EQ(copy->GetClickCount(), 0);
    EXPECT_EQ(Store(copy.get()), Store(stored));
    EXPECT_EQ(list.GetSelectedFigureDescription(), "1");
}

// A change that cannot be written (here the file may not grow, as on a
// full disk) says so and leaves the gallery in memory as its file is:
// done again once there is room, it is done once, and no change that
// failed is written after all.
TEST_F(GalleryTest, AFailedChangeLeavesTheGalleryAsItsFileIsSoARetryDoesItOnce) {
    WriteGallery(Path("Shapes.gal"), QStringLiteral("Shapes"), 2);
    const QByteArray before = ReadBytes(Path("Shapes.gal"));
    QvGalleryList list;
    list.Scan(dir.path());
    ASSERT_EQ(list.GetFigureCount(0), 2);
    list.Select(0, 1);
    const std::function<bool()> changes[] = {
        [&] { return list.AddFigureToGallery(MakeGalleryFigure(3.0).release(), 0); },
        [&] { return list.SetSelectedFigureDescription(QStringLiteral("x")); },
        [&] { return list.SetGalleryDescription(QStringLiteral("x"), 0); },
        [&] { return list.MoveSelectedFigureUp(0, 1); },
        [&] { return list.MoveSelectedFigureDown(0, 0); },
        [&] { return list.DeleteSelectedFigure(); },
        [&] { return list.RetitleGallery(0, QStringLiteral("x")); },
    };
    {
        FileSizeLimit full(rlim_t(before.size() / 2));
        for (size_t i = 0; i < std::size(changes); ++i) {
            EXPECT_FALSE(changes[i]()) << i;
            // With the system's reason, as a drawing's save says it.
            EXPECT_EQ(
                list.FailureMessage(0).toStdString(),
                QvGallery::WriteFailedMessage(Path("Shapes.gal"), "File too large").toStdString())
                << i;
            EXPECT_EQ(ReadBytes(Path("Shapes.gal")), before) << i;
            QvGallery& g = *list.GetGallery(0);
            EXPECT_EQ(Ratios(g), (std::vector<double>{0.5, 0.625})) << i;
            EXPECT_EQ(Descriptions(g), (QStringList{"0", "1"})) << i;
            EXPECT_EQ(g.GetTitle(), "Shapes") << i;
            EXPECT_EQ(g.GetGalleryDescription(), "") << i;
            EXPECT_EQ(list.GetSelectedFigure(), 1) << i;
        }
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Shapes.gal"});

    // With room again: the figure once, and none of the failed changes.
    ASSERT_TRUE(list.AddFigureToGallery(MakeGalleryFigure(3.0).release(), 0));
    QvGallery back;
    back.Load(Path("Shapes.gal"));
    EXPECT_EQ(Ratios(back), (std::vector<double>{0.5, 0.625, 3.0}));
    EXPECT_EQ(Descriptions(back), (QStringList{"0", "1", ""}));
    EXPECT_EQ(back.GetTitle(), "Shapes");
    EXPECT_EQ(back.GetGalleryDescription(), "");
}

// Every way a file can end early is a damaged gallery: said once, nothing
// kept, nothing written over.
TEST_F(GalleryTest, EveryTruncationIsReportedOnceAndNeverWrittenOver) {
    WriteGallery(Path("whole.gal"), QStringLiteral("Whole"), 2);
    {
        QvGallery whole;
        whole.Load(Path("whole.gal"));
        whole.SetGalleryDescription(QStringLiteral("Two figures"));
        ASSERT_TRUE(whole.Save());
    }
    const QByteArray bytes = ReadBytes(Path("whole.gal"));
    QTemporaryDir cutDir;
    const QString cut = cutDir.filePath(QStringLiteral("cut.gal"));
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QByteArray part = bytes.left(length);
        WriteBytes(cut, part);
        QvGalleryList list;
        list.Scan(cutDir.path());
        MessageRecorder recorder;
        EXPECT_EQ(list.GetFigureCount(0), 0) << length;
        EXPECT_EQ(list.GetFigureCount(0), 0) << length;
        ASSERT_EQ(recorder.messages.size(), 1u) << length;
        EXPECT_TRUE(recorder.messages[0].text.startsWith(cut)) << length;
        EXPECT_FALSE(list.IsWritable(0));
        EXPECT_FALSE(list.SetGalleryDescription(QStringLiteral("x"), 0));
        EXPECT_EQ(ReadBytes(cut), part) << length;
    }
}

// Bytes of neither form (no magic, and an older count that no file of
// that size could hold: below zero, zero with more after it, or records
// that are no figures) are a damaged gallery, whether they replace a
// gallery already read or are read first: said once, never written over.
// An older gallery of no records still opens.
TEST_F(GalleryTest, AFileOfNeitherFormIsUnreadableAndKeptAsItWas) {
    ASSERT_TRUE(programReader);
    QvGallery::SetOlderRecordReader(programReader);
    WriteGallery(Path("whole.gal"), QStringLiteral("Whole"), 3);
    const QByteArray whole = ReadBytes(Path("whole.gal"));
    // The gallery's own bytes shifted round, so no magic; and bytes of no
    // file at all.
    const QByteArray shifted = whole.mid(5) + whole.left(5);
    std::mt19937 random(103);
    QByteArray noise(whole.size(), '\0');
    for (char& byte : noise)
        byte = char(random() & 0xFF);
    const std::pair<QByteArray, short> damaged[] = {
        {shifted, 0}, {shifted, -1}, {shifted, -32768}, {shifted, 1}, {shifted, 2},
        {shifted, 3}, {noise, 1},    {noise, 2},        {noise, 3},
    };
    for (size_t k = 0; k < std::size(damaged); ++k) {
        auto [scrambled, count] = damaged[k];
        SCOPED_TRACE(testing::Message() << "case " << k << ", count " << count);
        ASSERT_FALSE(scrambled.startsWith(whole.left(12)));
        std::memcpy(scrambled.data() + QvGallery::OlderTitleBytes, &count, sizeof count);

        WriteBytes(Path("whole.gal"), whole);
        QvGalleryList holding;
        holding.Scan(dir.path());
        ASSERT_EQ(holding.GetFigureCount(0), 3);
        WriteBytes(Path("whole.gal"), scrambled);
        QvGalleryList fresh;
        fresh.Scan(dir.path());
        for (QvGalleryList* list : {&holding, &fresh}) {
            MessageRecorder recorder;
            list->Refresh();
            list->GetFigureCount(0);
            EXPECT_FALSE(list->AddFigureToGallery(MakeGalleryFigure(1.0).release(), 0));
            list->Refresh();
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text, QvGallery::UnreadableMessage(Path("whole.gal")));
            EXPECT_FALSE(list->IsWritable(0));
            EXPECT_EQ(ReadBytes(Path("whole.gal")), scrambled);
        }
    }

    WriteBytes(Path("whole.gal"), OlderGallery(""));
    QvGalleryList empty;
    empty.Scan(dir.path());
    EXPECT_EQ(empty.GetGalleryTitle(0), "Old shapes");
    EXPECT_EQ(empty.GetFigureCount(0), 0);
    ASSERT_TRUE(empty.AddFigureToGallery(MakeGalleryFigure(1.0).release(), 0));
    EXPECT_TRUE(ReadBytes(Path("whole.gal")).startsWith(Hex("0B") + "ZKW2Gallery"));
}

// Damaged bytes in the gallery's own fields (the header with the figure
// count, and the descriptions after the figures) load or are refused,
// never anything in between.  The figure records are the archive's.
TEST_F(GalleryTest, DamagedGalleryFieldsNeverCrash) {
    WriteGallery(Path("whole.gal"), QStringLiteral("Whole"), 2);
    const QByteArray bytes = ReadBytes(Path("whole.gal"));
    // Magic, version, "Whole", count; then no description, two of "0", "1".
    const qsizetype header = 12 + 2 + 6 + 2, tail = 1 + 2 + 2 * 2;
    ASSERT_TRUE(bytes.endsWith(Hex("00 02 00 01") + "0" + Hex("01") + "1"));
    QTemporaryDir badDir;
    const QString bad = badDir.filePath(QStringLiteral("bad.gal"));
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (at == header)
            at = bytes.size() - tail;
        for (char value : {'\xFF', '\x00', '\x7F'}) {
            QByteArray damaged = bytes;
            damaged[at] = value;
            WriteBytes(bad, damaged);
            QvGalleryList list;
            list.Scan(badDir.path());
            MessageRecorder recorder;
            const int count = list.GetFigureCount(0);
            if (recorder.messages.empty()) {
                for (int i = 0; i < count; ++i)
                    EXPECT_TRUE(list.CreateFigure(0, i)) << at;
            } else {
                EXPECT_EQ(count, 0) << at;
            }
        }
    }
}

// A member point off any page would overflow drawing's integer conversions:
// such a gallery is refused as a drawing would be.
TEST_F(GalleryTest, CoordinatesFarFromThePageAreRefused) {
    for (double far : {1e300, std::nan(""), 2147483647.0}) {
        QvGallery gallery;
        gallery.SetPath(Path("far.gal"));
        gallery.MarkLoaded();
        auto figure = MakeGalleryFigure(0.5);
        figure->Members()[0]->DefiningPoints()[1] = QvPoint(far, 900);
        gallery.AddFigure(figure.release());
        ASSERT_TRUE(gallery.WriteWithTitle(QStringLiteral("Far")));
        const QByteArray written = ReadBytes(Path("far.gal"));

        QvGallery read;
        MessageRecorder recorder;
        read.Load(Path("far.gal"));
        EXPECT_EQ(read.GetFigureCount(), 0) << far;
        EXPECT_EQ(recorder.messages.size(), 1u) << far;
        EXPECT_EQ(ReadBytes(Path("far.gal")), written) << far;
    }
}

} // namespace
