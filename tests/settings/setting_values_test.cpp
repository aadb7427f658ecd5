/*
 * Checks the single setting values (int, string, font, double, bool, colour) against two stores:
 * the profile, reached when Read and Write get null arguments, and a definition file passed in as
 * a CFile. Each test gets a fresh profile and a temporary folder whose values.def the helpers read
 * and overwrite whole. The file form holds numbers as four raw bytes and texts as single-byte
 * characters closed by 0xFF, bounded by kMaxDefString, and failures there throw CFileException.
 * The last tests check which major and minor steps the step tables give for a range, and which
 * table a field text selects.
 */
#include "common/test_support.h"

#include "platform/file.h"
#include "platform/profile.h"
#include "settings/setting_values.h"
#include "settings/step_tables.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every profile entry these tests write goes under this one section.
const QString kSection = QStringLiteral("Test");

class SettingValues : public ::testing::Test {
protected:
    QString FilePath() const { return m_dir.filePath(QStringLiteral("values.def")); }
    QByteArray FileBytes() const {
        QFile f(FilePath());
        // A missing file reads as empty, so a test can check that nothing was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void SetFileBytes(const QByteArray& bytes) const {
        QFile f(FilePath());
        // Truncating means bytes left from an earlier case never trail the new ones.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    TempProfile m_profile;
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(SettingValues, MissingOrUnreadableEntryKeepsTheCurrentValue) {
    QvSettingInt i;
    i.Init(kSection, QStringLiteral("Int"), 5);
    // SetValue moves each setting away from its default, so a read that fell back to the default
    // would show up.
    i.SetValue(9);
    QvSettingString s;
    s.Init(kSection, QStringLiteral("Str"), QStringLiteral("a"));
    s.SetValue(QStringLiteral("b"));
    QvSettingFont f;
    f.Init(kSection, QStringLiteral("Font"), QvLogFont());
    QvLogFont bold;
    bold.m_logFont.lfWeight = 700;
    f.SetValue(bold);
    QvSettingDouble d;
    d.Init(kSection, QStringLiteral("Dbl"), 1.0);
    d.SetValue(2.5);

    // Missing: every kind keeps what it holds, not its default.
    i.Read(nullptr, nullptr);
    s.Read(nullptr, nullptr);
    f.Read(nullptr, nullptr);
    d.Read(nullptr, nullptr);
    // With both arguments null the reads went to the profile, which is empty here.
    EXPECT_EQ(i.GetValue(), 9);
    EXPECT_EQ(s.GetValue(), QStringLiteral("b"));
    EXPECT_EQ(f.GetValue().m_logFont.lfWeight, 700);
    EXPECT_DOUBLE_EQ(d.GetValue(), 2.5);

    // Text where a number belongs: the int keeps its value, the double reads 0.
    WriteProfileString(kSection, QStringLiteral("Int"), QStringLiteral("abc"));
    WriteProfileString(kSection, QStringLiteral("Dbl"), QStringLiteral("abc"));
    i.Read(nullptr, nullptr);
    d.Read(nullptr, nullptr);
    EXPECT_EQ(i.GetValue(), 9);
    // The contrast is the point: an unreadable int counts as a missing entry, while the double
    // parses "abc" as 0.
    EXPECT_DOUBLE_EQ(d.GetValue(), 0.0);
}

TEST_F(SettingValues, BoolReadsTrueOnlyForOne) {
    // The default is 1, and values near 1 (2, 256, -1) check that only exactly 1 counts as true,
    // not any non-zero number.
    const int stored[] = {0, 1, 2, -1, 256};
    for (int n : stored) {
        QvSettingBool b;
        b.Init(kSection, QStringLiteral("Flag"), 1);
        WriteProfileInt(kSection, QStringLiteral("Flag"), n);
        b.Read(nullptr, nullptr);
        EXPECT_EQ(b.GetValue(), n == 1 ? 1 : 0) << n;

        // The same number as four raw bytes in host order, as the file form stores it.
        SetFileBytes(QByteArray(reinterpret_cast<const char*>(&n), 4));
        CFile file(FilePath(), CFile::modeRead);
        // Resetting to 1 means a read that failed to change the value cannot pass for the expected
        // 0.
        b.SetValue(1);
        b.Read(nullptr, &file);
        EXPECT_EQ(b.GetValue(), n == 1 ? 1 : 0) << n;
    }
}

TEST_F(SettingValues, DoublesAreStoredWithSixDecimalsInTheCLocale) {
    struct Case {
        double value;
        const char* text;
        double back;
    } cases[] = {
        {0.5, "0.500000", 0.5}, {0.0000004, "0.000000", 0.0}, {-10.0, "-10.000000", -10.0}};
    for (const Case& c : cases) {
        QvSettingDouble d;
        d.Init(kSection, QStringLiteral("Dbl"), 0.0);
        d.SetValue(c.value);
        d.Write(nullptr, nullptr, FALSE);
        EXPECT_EQ(GetProfileString(kSection, QStringLiteral("Dbl")), QLatin1String(c.text));
        // 99 is replaced only if the read really parses the stored text.
        d.SetValue(99.0);
        d.Read(nullptr, nullptr);
        EXPECT_DOUBLE_EQ(d.GetValue(), c.back);
    }
}

// A text goes into the definition file only as it will come back: one
// with a character its single-byte set lacks is refused, nothing of it
// written, where it would come back with a '?'.
TEST_F(SettingValues, DefinitionStringsComeBackWholeOrAreRefused) {
    const struct {
        const char* text; // UTF-8
        bool kept;
    } cases[] = {
        {"/home/t/Gal\u00e9", true},
        {"\u20ac 5 \u2013 Stra\u00dfe", true}, // the euro and the en dash are in the set
        {"/home/t/Gal\u00e9 \u03c0", false},
        {"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", false}, // Greek
        {"\u041f\u0430\u043f\u043a\u0430", false},                   // Cyrillic
        {"a\U0001F600", false},
        {"L'Ha\u00ff", false},
    };
    for (const auto& c : cases) {
        // fromUtf8 turns the escapes into real characters, not bytes of the file's set.
        const QString text = QString::fromUtf8(c.text);
        {
            // The file is created anew for each case, so a refused write must leave it empty.
            CFile file(FilePath(), CFile::modeCreate | CFile::modeWrite);
            if (c.kept)
                EXPECT_NO_THROW(WriteDefString(&file, text)) << c.text;
            else
                EXPECT_THROW(WriteDefString(&file, text), CFileException) << c.text;
        }
        if (!c.kept) {
            EXPECT_TRUE(FileBytes().isEmpty()) << c.text;
            continue;
        }
        CFile file(FilePath(), CFile::modeRead);
        // A kept text must read back equal, character for character.
        EXPECT_EQ(ReadDefString(&file), text) << c.text;
    }
    // A setting refused names itself.
    QvSettingString path;
    path.Init(kSection, QStringLiteral("GalleryPath"), QString());
    path.SetValue(QString::fromUtf8("/home/t/Gal\u00e9 \u03c0"));
    CFile file(FilePath(), CFile::modeCreate | CFile::modeWrite);
    try {
        path.Write(nullptr, &file, FALSE);
        ADD_FAILURE() << "written";
    } catch (const CFileException& e) {
        // The exception's detail quotes both the setting's key and the character it could not
        // store.
        EXPECT_TRUE(e.m_detail.contains(QStringLiteral("\"GalleryPath\""))) << e.what();
        EXPECT_TRUE(e.m_detail.contains(QString::fromUtf8("\"\u03c0\""))) << e.what();
    }
}

TEST_F(SettingValues, DefinitionStringsAreBoundedAndClosedByFF) {
    {
        CFile file(FilePath(), CFile::modeCreate | CFile::modeWrite);
        // An empty text is stored as the closing 0xFF alone.
        WriteDefString(&file, QString());
        // 'ÿ' would close the text early.
        EXPECT_THROW(WriteDefString(&file, QStringLiteral("\u00ff-\u2013")), CFileException);
        // 'þ' (0xFE) may appear in a text; the en dash becomes 0x96 in the file.
        WriteDefString(&file, QStringLiteral("\u00fe-\u2013"));
        QvSettingInt i;
        i.Init(kSection, QStringLiteral("Int"), -2);
        // An int goes out as four bytes: -2 becomes fe ff ff ff.
        i.Write(nullptr, &file, TRUE);
        // kMaxDefString + 1 characters are refused on writing.
        EXPECT_THROW(WriteDefString(&file, QString(kMaxDefString + 1, 'x')), CFileException);
    }
    // The file holds ff (the empty text), fe 2d 96 ff (the kept text and its close) and fe ff ff
    // ff (-2); the refused writes added nothing.
    EXPECT_EQ(FileBytes(), QByteArray::fromHex("ff fe2d96ff feffffff"));

    struct Case {
        const char* name;
        QByteArray bytes;
    } bad[] = {{"end of file", QByteArray("abc")},
               {"too long", QByteArray(kMaxDefString + 1, 'x') + '\xFF'}};
    for (const Case& c : bad) {
        SetFileBytes(c.bytes);
        CFile file(FilePath(), CFile::modeRead);
        EXPECT_THROW(ReadDefString(&file), CFileException) << c.name;
    }
    SetFileBytes(QByteArray(kMaxDefString, 'y') + '\xFF');
    CFile file(FilePath(), CFile::modeRead);
    EXPECT_EQ(ReadDefString(&file), QString(kMaxDefString, 'y'));
}

TEST_F(SettingValues, ShortNumberInFileThrowsAndKeepsTheValue) {
    // Two bytes where a colour needs four.
    SetFileBytes(QByteArray("\x01\x02", 2));
    CFile file(FilePath(), CFile::modeRead);
    QvSettingColor c;
    c.Init(kSection, QStringLiteral("Col"), 0x123456);
    EXPECT_THROW(c.Read(nullptr, &file), CFileException);
    // A failed read leaves the value as it was.
    EXPECT_EQ(c.GetValue(), 0x123456u);
}

TEST(StepTables, SearchPicksMajorAndMinorSteps) {
    struct Case {
        double range;
        // Tables are passed as spans of step texts such as "pi/6", not as numbers.
        std::span<const QString> table;
        const char* major;
        const char* minor;
    } cases[] = {
        {10, AxisStepTexts, "1", "0.2"},
        {12, AxisStepTexts, "2", "0.5"}, // a target equal to an entry passes over it
        {0, AxisStepTexts, "0.005", "0.001"},
        {-5, AxisStepTexts, "0.005", "0.001"},
        {360, DegreeStepTexts, "45", "15"},
        {6, RadianStepTexts, "pi/6", "pi/18"},
        {10, RadianStepTexts, "pi/3", "pi/6"},
        {1e40, AxisStepTexts, "100000000000000000000000000", "5000000"},
        {1e40, DegreeStepTexts, "100000000000000000000000000", "360"},
    };
    for (const Case& c : cases) {
        // major and minor come back as the table's own texts.
        QvStepChoice steps = QvFindSteps(c.range, c.table);
        EXPECT_EQ(steps.major, QLatin1String(c.major)) << c.range;
        EXPECT_EQ(steps.minor, QLatin1String(c.minor)) << c.range;
    }
}

TEST(StepTables, FieldChoosesTheTable) {
    // .data() compares where the span starts with the array itself, so the check is for the very
    // table, not for equal contents.
    EXPECT_EQ(QvStepTableFor(QStringLiteral("2pi"), 6.28).data(), RadianStepTexts);
    EXPECT_EQ(QvStepTableFor(QStringLiteral("360"), 360).data(), DegreeStepTexts);
    EXPECT_EQ(QvStepTableFor(QStringLiteral("1080"), 1080).data(), DegreeStepTexts);
    EXPECT_EQ(QvStepTableFor(QStringLiteral("100"), 100).data(), AxisStepTexts);
}
