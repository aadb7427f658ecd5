/*
 * Drives the whole settings store through its profile and its definition file. The helpers walk
 * every row of StoredGroups and derive, for each kind, a default text, a changed text and the
 * exact definition-file bytes that a store holding those values must produce, so tests can compare
 * whole files. The fixture gives each test a fresh profile and moves the current folder to a
 * temporary one, where the definition file is written and where Load imports it and then deletes
 * it. Tests cover defaults, the import round trip, refusal of bad files with nothing changed, the
 * reset to defaults, MADLevel clamping, the decimal point taken from the locale, and failed writes
 * that must leave the old file intact.
 */
#include "common/full_disk.h"
#include "common/test_support.h"
#include "platform/command_ids.h"
#include "setting_tables.h"

#include "platform/file.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Font rows take their default from this text instead of row.value; it matches
// QvLogFont().ToText() in the font tests.
const QString kDefaultFontText = QStringLiteral("-14,0,0,0,400,0,0,0,0,7,48,2,2,0,400,Arial");

QString DefaultText(const SettingRow& row) {
    return row.kind == 'F' ? kDefaultFontText : QString::fromLatin1(row.value);
}

// A value different from the default, as the profile holds it.
QString ChangedText(const SettingRow& row) {
    const QString key = QString::fromLatin1(row.key);
    switch (row.kind) {
    case 'I':
        // MADLevel is clamped to 0..3 on load, so its default 2 plus 7 would come back as 3; "1"
        // is a change that survives the clamp.
        return key == QLatin1String("MADLevel") ? QStringLiteral("1")
                                                : QString::number(atoi(row.value) + 7);
    case 'C':
        // XOR with 0x102030 changes every one of the three colour bytes, and the int cast gives
        // the signed text the profile holds: the colour 0xC3C3C3 becomes 0xD3E3F3.
        return QString::number(int(strtoul(row.value, nullptr, 10) ^ 0x102030u));
    case 'B':
        // Bools read true only for 1, so 1 - value turns 0 into 1 and 1 into 0.
        return QString::number(1 - atoi(row.value));
    case 'D':
        // Formatted with "%f" in the C locale, as the store writes doubles, so the text matches
        // byte for byte: 2.000000 becomes 3.250000.
        return FormatC("%f", AtofC(row.value) + 1.25);
    case 'S':
        // A comma, quotes and é exercise text handling; é is within the file's single-byte set, so
        // the row still survives a round trip.
        return QStringLiteral("Text, for \"%1\" \u00e9").arg(key);
    default:
        // Font rows reach this branch and get a text that differs from the default in several
        // fields.
        return QStringLiteral("-20,0,0,0,700,1,0,0,0,7,48,2,2,255,423,Times New Roman");
    }
}

void ForEachRow(const std::function<void(const SettingGroup&, const SettingRow&)>& f) {
    // DefBytes builds the expected file in this order, so it must be the order in which the store
    // writes.
    for (const SettingGroup& group : StoredGroups())
        for (const SettingRow& row : group.rows)
            f(group, row);
}

QByteArray DefBytes(const std::function<QString(const SettingRow&)>& text) {
    QByteArray bytes;
    ForEachRow([&](const SettingGroup&, const SettingRow& row) {
        QString t = text(row);
        if (row.kind == 'I' || row.kind == 'C' || row.kind == 'B') {
            // Numbers become four bytes in host order; going through toLongLong and then qint32
            // also takes colours, whose text is already a signed int.
            qint32 v = qint32(t.toLongLong());
            bytes.append(reinterpret_cast<const char*>(&v), 4);
        } else {
            // Texts go out as Latin-1 bytes closed by 0xFF.
            bytes.append(t.toLatin1()).append('\xFF');
        }
    });
    return bytes;
}

QString ProfileText(const SettingGroup& group, const SettingRow& row) {
    return GetProfileString(QString::fromLatin1(group.section), QString::fromLatin1(row.key),
                            QStringLiteral("<missing>"));
}

// Each test runs in a fresh profile and a fresh current folder, where the
// definition file is written and looked for.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(m_dir.isValid());
        // The definition file is looked for in the current folder, so each test moves to a fresh
        // one that holds none.
        QDir::setCurrent(m_dir.path());
    }
    // Restoring the folder keeps later tests from running inside a temporary folder that is about
    // to be removed.
    void TearDown() override { QDir::setCurrent(m_oldDir); }
    QString DefPath() const { return m_dir.filePath(QStringLiteral("Lumbrel2.def")); }
    QByteArray ReadDefFile() const {
        QFile f(DefPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteDefBytes(const QByteArray& bytes) const {
        QFile f(DefPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Held by pointer so a test can drop it and make a new one, standing in for another
    // installation's empty profile.
    std::unique_ptr<TempProfile> m_profile = std::make_unique<TempProfile>();
    QTemporaryDir m_dir;
    QString m_oldDir;
};
} // namespace

TEST_F(SettingsStore, EmptyProfileGivesEveryDefaultUnderItsKey) {
    auto store = std::make_unique<QvSettings>();
    store->Load();
    // 2 and 750 are the built-in defaults, which an empty profile gives on Load.
    EXPECT_EQ(store->m_MADLevel.GetValue(), 2);
    EXPECT_EQ(store->m_SmoothlineDefaults.VLen.GetValue(), 750);
    // FALSE writes the current values, which here are still the defaults.
    store->Save(FALSE);
    int rows = 0;
    for (const SettingGroup& group : StoredGroups()) {
        SCOPED_TRACE(group.name);
        for (const SettingRow& row : group.rows) {
            EXPECT_EQ(ProfileText(group, row), DefaultText(row)) << row.key;
            ++rows;
        }
    }
    // Nothing else reaches the profile: no "VLen", no decimal point or separator.
    EXPECT_EQ(ProfileSettings().allKeys().size(), rows);
}

TEST_F(SettingsStore, DefinitionFileOfFreshStoreIsTheFixedLayout) {
    auto store = std::make_unique<QvSettings>();
    store->Load();
    // Comparing with DefBytes(DefaultText) checks that the store writes every row, in table order,
    // and nothing more.
    ASSERT_TRUE(store->WriteDefFile());
    QByteArray expected = DefBytes(DefaultText);
    QByteArray actual = ReadDefFile();
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected);
    // Spot checks against hand-written bytes: "CurLineType" 32805 third, and
    // the file ends with the number line's last colour and an empty path.
    EXPECT_EQ(actual.mid(8, 4), QByteArray::fromHex("25800000"));
    EXPECT_EQ(actual.right(5), QByteArray::fromHex("c3c3c300ff"));
}

TEST_F(SettingsStore, DefinitionFileRoundTripRestoresEverySetting) {
    // Every entry gets a changed value, so a row the store failed to read or write would show up
    // as a default in the bytes.
    ForEachRow([](const SettingGroup& group, const SettingRow& row) {
        WriteProfileString(QString::fromLatin1(group.section), QString::fromLatin1(row.key),
                           ChangedText(row));
    });
    auto source = std::make_unique<QvSettings>();
    source->Load();
    ASSERT_TRUE(source->WriteDefFile());
    // Matching bytes prove that Load read every entry and WriteDefFile wrote each in order.
    EXPECT_TRUE(ReadDefFile() == DefBytes(ChangedText));

    // Another installation: an empty profile and the file in its folder.
    m_profile.reset();
    m_profile = std::make_unique<TempProfile>();
    auto target = std::make_unique<QvSettings>();
    // With an empty profile and the definition file in the current folder, Load imports the file.
    target->Load();
    EXPECT_FALSE(QFile::exists(DefPath())) << "an imported file is deleted";
    // Each value is its default plus the change ChangedText made: Centre 0 + 7, xMajor 2 + 7,
    // xmajor 2.0 + 1.25.
    EXPECT_EQ(target->m_CircleDefaults.Centre.GetValue(), 7);
    EXPECT_EQ(target->m_EllipseDefaults.Centre.GetValue(), 7);
    EXPECT_EQ(target->m_StatDefaults.xMajor.GetValue(), 9);
    EXPECT_DOUBLE_EQ(target->m_StatDefaults.xmajor.GetValue(), 3.25);
    // VLen is not in the file, so it keeps its default.
    EXPECT_EQ(target->m_SmoothlineDefaults.VLen.GetValue(), 750);
    // The import was saved: the profile now holds every imported value.
    for (const SettingGroup& group : StoredGroups()) {
        SCOPED_TRACE(group.name);
        for (const SettingRow& row : group.rows)
            EXPECT_EQ(ProfileText(group, row), ChangedText(row)) << row.key;
    }
}

TEST_F(SettingsStore, CircleAndEllipseDefaultsKeepTheirOwnValues) {
    auto store = std::make_unique<QvSettings>();
    store->Load();
    // Giving the two Centre settings different values shows that each is stored under a key of its
    // own.
    store->m_CircleDefaults.Centre.SetValue(4);
    store->m_EllipseDefaults.Centre.SetValue(6);
    store->Save(FALSE);
    auto restarted = std::make_unique<QvSettings>();
    // A new store reads only the profile, where Save put the values.
    restarted->Load();
    EXPECT_EQ(restarted->m_CircleDefaults.Centre.GetValue(), 4);
    EXPECT_EQ(restarted->m_EllipseDefaults.Centre.GetValue(), 6);
}

TEST_F(SettingsStore, BadDefinitionFilesAreRefusedWhole) {
    auto writer = std::make_unique<QvSettings>();
    writer->Load();
    writer->m_GalleryPath.SetValue(QStringLiteral("MARKER"));
    ASSERT_TRUE(writer->WriteDefFile());
    const QByteArray good = ReadDefFile();
    QByteArray longPath = good;
    // A path longer than the text bound allows.
    longPath.replace("MARKER", QByteArray(500, 'a'));
    QByteArray badNumber = good;
    badNumber.replace(QByteArray("0.500000\xFF"), QByteArray("half\xFF")); // "Mid Pos"
    QByteArray badFont = good;
    // A font text that is nothing but a face name has to be refused.
    badFont.replace(kDefaultFontText.toLatin1() + '\xFF', QByteArray("Arial\xFF"));
    QByteArray noClose = good;
    noClose.chop(1); // the last text never ends
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut inside the first number", good.left(2)},
        {"cut halfway", good.left(good.size() / 2)},
        {"last 0xFF missing", noClose},
        {"500-byte path", longPath},
        {"double that is no number", badNumber},
        {"font that is no font", badFont},
        {"bytes after the last setting", good + QByteArray("xyz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_profile.reset();
        m_profile = std::make_unique<TempProfile>();
        // Removed before Load so the start-up import does not pick up the previous case's file.
        QFile::remove(DefPath());
        auto store = std::make_unique<QvSettings>();
        store->Load();
        // A value other than the default, so any partial import would show by overwriting it.
        store->m_LineDefaults.Start.SetValue(99);
        // The bad bytes are placed only after Load, so ImportDefFile is the only thing that reads
        // them.
        WriteDefBytes(c.bytes);
        MessageRecorder recorder;
        EXPECT_FALSE(store->ImportDefFile());
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].caption, QStringLiteral("Definition File"));
        // A refused file stays where it was, unlike an imported one.
        EXPECT_TRUE(QFile::exists(DefPath()));
        EXPECT_EQ(store->m_LineDefaults.Start.GetValue(), 99);
        EXPECT_EQ(store->m_CurLineType.GetValue(), ID_LINE_HAIRLINE);
        EXPECT_TRUE(store->m_GalleryPath.GetValue().isEmpty());
        // Neither Load nor the refused import saved anything.
        EXPECT_TRUE(ProfileSettings().allKeys().isEmpty()) << "nothing was saved";
    }
}

TEST_F(SettingsStore, SaveDefaultsResetsEverythingButTheDefaultFolder) {
    auto store = std::make_unique<QvSettings>();
    store->Load();
    store->m_CurLineColor.SetValue(0x0000FF);
    store->m_StatDefaults.Title.SetValue(QStringLiteral("Heights"));
    store->m_GraphDefaults.FunctionStyle[3].Pen.SetValue(ID_LINE_DOT);
    store->m_GalleryPath.SetValue(QStringLiteral("/home/u/gallery"));
    store->m_DefaultPath.SetValue(QStringLiteral("/home/u/drawings"));
    store->Save(FALSE);
    // Save(TRUE) follows Save(FALSE), so the profile first holds the changed values and then the
    // defaults, apart from DefaultPath.
    store->Save(TRUE);
    // Writing the defaults leaves the values in memory alone ...
    EXPECT_EQ(store->m_CurLineColor.GetValue(), 0x0000FFu);
    store->ReadFromRegistry();
    // ... and reading them back resets every stored setting.
    EXPECT_EQ(store->m_CurLineColor.GetValue(), 0u);
    EXPECT_TRUE(store->m_StatDefaults.Title.GetValue().isEmpty());
    // Reading back gives the table's default pen for function style 3 in place of the ID_LINE_DOT
    // set above.
    EXPECT_EQ(store->m_GraphDefaults.FunctionStyle[3].Pen.GetValue(), ID_LINE_SOLID1);
    EXPECT_TRUE(store->m_GalleryPath.GetValue().isEmpty());
    EXPECT_EQ(store->m_DefaultPath.GetValue(), QStringLiteral("/home/u/drawings"));
    ForEachRow([](const SettingGroup& group, const SettingRow& row) {
        // DefaultPath keeps the user's folder, so its profile text is no longer the default.
        if (QLatin1String(row.key) != QLatin1String("DefaultPath")) {
            EXPECT_EQ(ProfileText(group, row), DefaultText(row)) << group.name << row.key;
        }
    });
}

TEST_F(SettingsStore, MADLevelFromProfileIsClamped) {
    struct Case {
        const char* stored;
        int level;
    } cases[] = {{"7", 3}, {"-1", 0}, {"3", 3}, {"0", 0}, {"2147483647", 3}};
    for (const Case& c : cases) {
        WriteProfileString(QStringLiteral("System"), QStringLiteral("MADLevel"),
                           QString::fromLatin1(c.stored));
        auto store = std::make_unique<QvSettings>();
        store->Load();
        EXPECT_EQ(store->m_MADLevel.GetValue(), c.level) << c.stored;
        // MADLevel() gives the same clamped value as the setting.
        EXPECT_EQ(store->MADLevel(), c.level) << c.stored;
    }
}

TEST_F(SettingsStore, EquationDecimalPointComesFromTheLocaleAndIsNeverStored) {
    // SetDecimalPointSource returns the previous source, which is put back at the end so later
    // tests see the usual one.
    auto old = SetDecimalPointSource([] { return ','; });
    auto store = std::make_unique<QvSettings>();
    store->Load();
    EXPECT_EQ(store->m_EquationDefaults.DecimalPoint.GetValue(), ',');
    // The separator follows the decimal point: ';' when it is ',' and ',' when it is '.'.
    EXPECT_EQ(store->m_EquationDefaults.Separator.GetValue(), ';');
    store->Save(FALSE);
    SetDecimalPointSource([] { return '.'; });
    // Reading again takes the decimal point from the current source, because the profile holds
    // none.
    store->ReadFromRegistry();
    EXPECT_EQ(store->m_EquationDefaults.DecimalPoint.GetValue(), '.');
    EXPECT_EQ(store->m_EquationDefaults.Separator.GetValue(), ',');
    EXPECT_FALSE(ProfileSettings().contains(QStringLiteral("Equation/DecimalPoint")));
    SetDecimalPointSource(old);
}

TEST_F(SettingsStore, WritingTheDefinitionFileReportsWhereOrWhyNot) {
    auto store = std::make_unique<QvSettings>();
    store->Load();
    {
        MessageRecorder recorder;
        // On success the only message names the folder the file went to.
        store->WriteDefFileAndReport();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].caption, QStringLiteral("Definition File"));
        EXPECT_TRUE(recorder.messages[0].text.contains(QDir::currentPath()));
        EXPECT_TRUE(QFile::exists(DefPath()));
    }
    const QByteArray before = ReadDefFile();
    // A path the file could not carry back: the old file stays as it was.
    store->m_GalleryPath.SetValue(QStringLiteral("/") + QString(400, 'p'));
    {
        MessageRecorder recorder;
        EXPECT_FALSE(store->WriteDefFile());
        store->WriteDefFileAndReport();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(recorder.messages[0].text.contains(QStringLiteral("could not be written")));
    }
    EXPECT_TRUE(ReadDefFile() == before);
    // Nor does one with a character the file cannot hold, which would come
    // back as a '?', a folder that is not there: the user is told which
    // setting and which character, and nothing is written.
    store->m_GalleryPath.SetValue(QString::fromUtf8("/tmp/Gal\u00e9 \u03c0"));
    {
        MessageRecorder recorder;
        store->WriteDefFileAndReport();
        ASSERT_EQ(recorder.messages.size(), 1u);
        const QString text = recorder.messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("could not be written"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"GalleryPath\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("\"\u03c0\""))) << text.toStdString();
    }
    EXPECT_TRUE(ReadDefFile() == before);
    // Nor does a disk that fills up at the last write.
    store->m_GalleryPath.SetValue(QStringLiteral("/galleries"));
    {
        // The limit is one byte short of the old file's size, so the write fails only at its very
        // end.
        FileSizeLimit full(rlim_t(before.size() - 1));
        EXPECT_FALSE(store->WriteDefFile());
    }
    EXPECT_TRUE(ReadDefFile() == before);
    // No partial or extra file is left beside the old one.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{QStringLiteral("Lumbrel2.def")});
}

// "%f" writes a number past the doubles as "inf", which no reader takes back:
// a definition file holding one is refused by the setting's name, and what
// the store holds afterwards writes a file that imports.
TEST_F(SettingsStore, ANumberPastTheDoublesIsRefusedAndNeverWrittenBack) {
    // Every text lies past the largest double; the last one adds a sign and a very long exponent.
    const char* texts[] = {"1e309", "11e308000", "10.001e3080000", "-10.1e308000000"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        m_profile.reset();
        m_profile = std::make_unique<TempProfile>();
        auto store = std::make_unique<QvSettings>();
        store->Load();
        // Only "maxy" gets the bad text and every other row keeps its default, so the refusal can
        // come from that row alone.
        WriteDefBytes(DefBytes([&](const SettingRow& row) {
            return QLatin1String(row.key) == QLatin1String("maxy") ? QString::fromLatin1(text)
                                                                   : DefaultText(row);
        }));
        {
            MessageRecorder recorder;
            EXPECT_FALSE(store->ImportDefFile());
            ASSERT_EQ(recorder.messages.size(), 1u);
            const QString said = recorder.messages[0].text;
            EXPECT_TRUE(said.contains(QStringLiteral("\"maxy\""))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromLatin1(text))) << said.toStdString();
            // The message reports a bad number, not a file layout the program does not know.
            EXPECT_FALSE(said.contains(QStringLiteral("is not one this version")))
                << said.toStdString();
        }
        // 10.0 is maxy's default, left untouched by the refused import.
        EXPECT_EQ(store->m_StatDefaults.maxy.GetValue(), 10.0);
        // The round trip: what the store now holds is written and read back.
        QFile::remove(DefPath());
        // The store holds no infinity now, so the file it writes imports without any message.
        ASSERT_TRUE(store->WriteDefFile());
        auto again = std::make_unique<QvSettings>();
        MessageRecorder recorder;
        again->Load(); // a start-up imports the file and deletes it
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_FALSE(QFile::exists(DefPath()));
        EXPECT_EQ(again->m_StatDefaults.maxy.GetValue(), 10.0);
    }
}

// The profile takes such a text as a missing entry: the setting keeps its
// default, and never writes "inf" on.
TEST_F(SettingsStore, AProfileNumberPastTheDoublesReadsAsTheDefault) {
    // Infinities and nan written out in full are treated like the overlong exponents.
    const char* texts[] = {"1e309", "inf", "-inf", "nan", "-10.1e308000000"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        WriteProfileString(QStringLiteral("Stat"), QStringLiteral("maxy"),
                           QString::fromLatin1(text));
        auto store = std::make_unique<QvSettings>();
        store->Load();
        // Unlike "abc", which a double reads as 0 in the setting value tests, these texts leave
        // the default in place.
        EXPECT_EQ(store->m_StatDefaults.maxy.GetValue(), 10.0);
        // No infinity was taken in, so writing the file succeeds.
        EXPECT_TRUE(store->WriteDefFile());
    }
}
