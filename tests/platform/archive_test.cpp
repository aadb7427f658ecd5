/*
 * Tests the CArchive serializer over in-memory QBuffers and temporary files. It checks the exact
 * bytes written for strings, scalars, counts and object tags, that stored data reads back
 * unchanged, and how bad input fails. Store and Load each run a callback against a fresh archive
 * in store or load mode, so a test writes bytes, compares them with hex decoded by Hex, then reads
 * them back. The test classes share ArcItem::live, which ArcHolder and ArcRef also adjust, so one
 * count shows whether a failed or partial load deleted every object it created.
 */
#include "common/test_support.h"
#include "platform/archive.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small persistent class that counts its live instances, so that tests can
// see that a failed load deletes everything it made.
class ArcItem : public CObject {
    DECLARE_SERIAL(ArcItem)
public:
    // Both constructors count, so objects made by a load are counted as well as those built by
    // tests.
    ArcItem() { ++live; }
    explicit ArcItem(LONG v) : value(v) { ++live; }
    ~ArcItem() override { --live; }
    // The LONG value is the object's whole payload: the four bytes that follow each object tag in
    // the expected streams.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    LONG value = 0;
    static int live;
};
int ArcItem::live = 0;
IMPLEMENT_SERIAL(ArcItem, CObject, 1)

class ArcOther : public CObject {
    DECLARE_SERIAL(ArcOther)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << flag;
        else
            ar >> flag;
    }
    // Starts at 7 so the stored byte is visible; it is the 07 after the class tag in
    // BigIndexEscapes.
    BYTE flag = 7;
};
IMPLEMENT_SERIAL(ArcOther, CObject, 1)

// Owns a child object, and reads its stored schema to choose its layout.
class ArcHolder : public CObject {
    DECLARE_SERIAL(ArcHolder)
public:
    // A holder counts in ArcItem::live, so a holder leaked by a failed load shows in the same
    // count as leaked items.
    ArcHolder() { ++ArcItem::live; }
    ~ArcHolder() override {
        --ArcItem::live;
        // The holder owns its child, so deleting a loaded holder also takes the child's count back
        // down.
        delete child;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << WORD(3) << child;
        } else {
            // The schema is read once before the nested child is loaded and once after, to show
            // that loading the child leaves the outer value in place.
            seenSchema = ar.GetObjectSchema();
            WORD w;
            ar >> w;
            // The child is claimed as owned here, so a list entry that later names the same object
            // is rejected.
            child = static_cast<ArcItem*>(ar.ReadOwnedObject(RUNTIME_CLASS(ArcItem)));
            schemaAfterChild = ar.GetObjectSchema();
        }
    }
    ArcItem* child = nullptr;
    UINT seenSchema = 0;
    UINT schemaAfterChild = 0;
};
// Schema 2 with VERSIONABLE_SCHEMA: a load passes the stored schema to Serialize rather than
// rejecting a mismatch, unlike ArcItem's fixed schema 1.
IMPLEMENT_SERIAL(ArcHolder, CObject, 2 | VERSIONABLE_SCHEMA)

// Refers to an object it does not own, which may be written with it when
// the reference comes first.
class ArcRef : public CObject {
    DECLARE_SERIAL(ArcRef)
public:
    ArcRef() { ++ArcItem::live; }
    ~ArcRef() override { --ArcItem::live; }
    void Serialize(CArchive& ar) override {
        // The referenced object is written through WriteObject and read with no required class;
        // reading it does not claim ownership.
        if (ar.IsStoring())
            ar.WriteObject(ref);
        else
            ref = ar.ReadObject(nullptr);
    }
    CObject* ref = nullptr;
};
IMPLEMENT_SERIAL(ArcRef, CObject, 1)

QByteArray Store(const std::function<void(CArchive&)>& write) {
    QByteArray bytes;
    // QBuffer writes straight into bytes, and the archive writes through the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    return bytes;
}

void Load(const QByteArray& bytes, const std::function<void(CArchive&)>& read) {
    // QBuffer takes a non-const QByteArray pointer, so the caller's const bytes are copied first.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

QString Repeat(int n) {
    // One Latin-1 character per unit, so each stored length equals the count of text bytes.
    return QString(n, QLatin1Char('x'));
}

} // namespace

TEST(Archive, StringLengthEscapes) {
    struct Case {
        int length;
        const char* prefix;
    };
    // Lengths up to 254 take one byte. 255 becomes FF followed by WORD 0x00FF. The word 0xFFFE is
    // the Unicode marker seen in StringEncodings, and 0xFFFF is the word escape, so 65534 and
    // 65535 both move on to FFFF plus a DWORD.
    const Case cases[] = {
        {0, "00"},
        {4, "04"},
        {254, "FE"},
        {255, "FF FF00"},
        {65534, "FF FFFF FEFF0000"},
        {65535, "FF FFFF FFFF0000"},
        {70000, "FF FFFF 70110100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QString text = Repeat(c.length);
        QByteArray bytes = Store([&](CArchive& ar) { ar << text; });
        QByteArray prefix = Hex(c.prefix);
        // Size = prefix + one byte per character, e.g. 70000 characters after the 7-byte prefix.
        ASSERT_EQ(bytes.size(), prefix.size() + c.length);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(), prefix.toHex());
        EXPECT_EQ(bytes.mid(prefix.size()), text.toLatin1());
        QString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

TEST(Archive, StringEncodings) {
    struct Case {
        QString text;
        const char* bytes;
    };
    // Characters in Windows-1252 store one byte each. Others get the FF FEFF marker, a count of
    // UTF-16 units, then two little-endian bytes per unit.
    const Case cases[] = {
        {QStringLiteral("ZKW2"), "04 5A4B5732"},
        {QString::fromUtf8("€–"), "02 8096"},
        {QString::fromUtf8("é"), "01 E9"},
        // Not in Windows-1252: the Unicode form keeps it.
        {QString::fromUtf8("α"), "FF FEFF 01 B103"},
        {QString::fromUtf8("a√b"), "FF FEFF 03 6100 1A22 6200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray bytes = Store([&](CArchive& ar) { ar << c.text; });
        EXPECT_EQ(bytes.toHex(), Hex(c.bytes).toHex());
        QString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_EQ(back, c.text);
    }
    // A long Unicode string uses the same length escapes after the marker.
    QString longText = QString(300, QChar(0x3B1));
    QByteArray bytes = Store([&](CArchive& ar) { ar << longText; });
    // 300 is 0x012C, so after the marker the length escape FF is followed by the word 2C01.
    EXPECT_EQ(bytes.left(6).toHex(), Hex("FF FEFF FF 2C01").toHex());
    QString back;
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, longText);
}

TEST(Archive, Scalars) {
    QByteArray bytes = Store([](CArchive& ar) {
        ar << BYTE(0xAB) << WORD(0x1234) << LONG(-2) << DWORD(0xDEADBEEF) << 1.0f << -2.5 << true;
    });
    // Every multi-byte value is little-endian; the float and double are IEEE images; bool takes
    // one byte.
    EXPECT_EQ(bytes.toHex(), Hex("AB 3412 FEFFFFFF EFBEADDE 0000803F 00000000000004C0 01").toHex());
    Load(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        LONG l;
        DWORD d;
        float f;
        double g;
        bool t;
        ar >> b >> w >> l >> d >> f >> g >> t;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(d, 0xDEADBEEFu);
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(g, -2.5);
        EXPECT_TRUE(t);
    });
}

TEST(Archive, DocumentHeaderBytes) {
    QByteArray bytes = Store([](CArchive& ar) {
        ar << QStringLiteral("ZKW2") << WORD(1);
        LONG spacing = 500;
        BYTE isometric = 0;
        // Write copies raw memory with no length or tag, unlike the string operator before it.
        ar.Write(&spacing, 4);
        ar.Write(&isometric, 1);
    });
    // After the string and WORD 1 come 500 as 0x000001F4, i.e. F4 01 00 00, and then the single
    // zero byte.
    EXPECT_EQ(bytes.toHex(), Hex("04 5A 4B 57 32 01 00 F4 01 00 00 00").toHex());
}

TEST(Archive, ObjectTags) {
    ArcItem a(5), b(6);
    QByteArray bytes =
        Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<ArcItem*>(nullptr); });
    // New class (schema 1, name), then a class index, then a back-reference
    // to object 2, then null.
    EXPECT_EQ(bytes.toHex(), Hex("FFFF 0100 0700 417263497465 6D 05000000"
                                 "0180 06000000"
                                 "0200"
                                 "0000")
                                 .toHex());
    // Loading builds new objects; z equals x because the third tag is a back-reference to the
    // second map entry.
    Load(bytes, [](CArchive& ar) {
        ArcItem *x, *y, *z, *n;
        ar >> x >> y >> z >> n;
        EXPECT_EQ(x->value, 5);
        EXPECT_EQ(y->value, 6);
        EXPECT_EQ(z, x);
        EXPECT_EQ(n, nullptr);
        delete x;
        delete y;
    });
    // Only the stack objects a and b remain, so the load created nothing that was not deleted.
    EXPECT_EQ(ArcItem::live, 2);
}

TEST(Archive, ObjectList) {
    ArcItem a(1), b(2), c(3);
    std::vector<ArcItem*> list{&a, &b, &c};
    // The list starts with a WORD count; only the first element carries the class definition, and
    // later ones use the class tag 0x8001.
    QByteArray bytes = Store([&](CArchive& ar) { SerializeObjectList<ArcItem>(ar, list); });
    EXPECT_EQ(bytes.toHex(), Hex("0300 FFFF 0100 0700 4172634974656D 01000000"
                                 "0180 02000000 0180 03000000")
                                 .toHex());
    std::vector<ArcItem*> back;
    Load(bytes, [&](CArchive& ar) { SerializeObjectList<ArcItem>(ar, back); });
    ASSERT_EQ(back.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i]->value, i + 1);
        delete back[i];
    }
}

TEST(Archive, CountEscape) {
    QByteArray bytes = Store([](CArchive& ar) {
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(70000);
    });
    // Unlike string lengths, a count of 0xFFFE fits the plain word; 0xFFFF escapes to FFFF plus a
    // DWORD, and 70000 is 0x00011170.
    EXPECT_EQ(bytes.toHex(), Hex("FEFF FFFF FFFF0000 FFFF 70110100").toHex());
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 70000u);
    });
}

TEST(Archive, BigIndexEscapes) {
    // Past 0x7FFF map entries, object and class tags take the 32-bit escape.
    std::vector<ArcItem> items(40000);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].value = LONG(i);
    ArcOther lateClass, lateClass2;
    QByteArray bytes = Store([&](CArchive& ar) {
        for (ArcItem& item : items)
            ar << &item;
        ar << &lateClass << &lateClass2 << &items.back();
    });
    // ArcItem is index 1, items 2..40001, ArcOther's class 40002, the two
    // ArcOthers 40003 and 40004.
    QByteArray end = bytes.right(2 + 4 + 1 + 2 + 4);
    EXPECT_EQ(end.toHex(), Hex("FF7F 429C0080 07 FF7F 419C0000").toHex());

    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<ArcItem>> read;
        for (size_t i = 0; i < items.size(); ++i) {
            ArcItem* p;
            ar >> p;
            read.emplace_back(p);
        }
        ArcOther *o1, *o2;
        ArcItem* last;
        ar >> o1 >> o2 >> last;
        // The back-reference through the 32-bit tag resolves to the very pointer read earlier.
        EXPECT_EQ(last, read.back().get());
        EXPECT_EQ(last->value, 39999);
        EXPECT_NE(o1, o2);
        delete o1;
        delete o2;
    });
}

TEST(Archive, SchemaVisibleToSerialize) {
    ArcHolder holder;
    holder.child = new ArcItem(9);
    QByteArray bytes = Store([&](CArchive& ar) { ar << &holder; });
    Load(bytes, [](CArchive& ar) {
        ArcHolder* h;
        ar >> h;
        EXPECT_EQ(h->seenSchema, 2u);
        EXPECT_EQ(h->schemaAfterChild, 2u); // reading the child does not disturb it
        EXPECT_EQ(h->child->value, 9);
        delete h;
    });
    // A versionable class reads any stored schema.
    QByteArray older = bytes;
    // Byte 2 is the low byte of the schema word that follows the FFFF new-class tag.
    older[2] = 1;
    Load(older, [](CArchive& ar) {
        ArcHolder* h;
        ar >> h;
        EXPECT_EQ(h->seenSchema, 1u);
        delete h;
    });
}

TEST(Archive, MalformedInputThrowsAndLeaksNothing) {
    ArcItem a(1), b(2);
    ArcHolder holder;
    holder.child = new ArcItem(3);
    ArcRef ref; // writes `a` inside itself, ahead of the list's entry
    ref.ref = &a;
    std::vector<CObject*> list{&ref, &a, &holder, &b};
    // The list mixes classes, and ref writes `a` before the list reaches it, so loading has to
    // place an object read ahead.
    QByteArray good = Store([&](CArchive& ar) { SerializeObjectList<CObject>(ar, list); });
    int baseline = ArcItem::live;

    // Every object the load hands back is deleted here, so any change to the count can only come
    // from the archive.
    auto readList = [](const QByteArray& bytes) {
        std::vector<CObject*> back;
        Load(bytes, [&](CArchive& ar) { SerializeObjectList<CObject>(ar, back); });
        for (CObject* o : back)
            delete o;
    };
    ASSERT_NO_THROW(readList(good));

    // Every truncation of the stream fails cleanly.
    for (int n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        // Even n = 0, which lacks the count itself, must throw.
        EXPECT_THROW(readList(good.left(n)), CArchiveException);
        EXPECT_EQ(ArcItem::live, baseline);
    }

    struct Case {
        const char* name;
        const char* bytes;
        CArchiveException::Cause cause;
    };
    // In the last case the holder reads its child as object 4 and owns it, so the list entry 0400
    // naming object 4 is rejected.
    const Case cases[] = {
        {"unregistered class", "0100 FFFF 0100 0500 4E6F706579", CArchiveException::badClass},
        {"wrong schema", "0100 FFFF 0200 0700 4172634974656D 01000000",
         CArchiveException::badSchema},
        {"class index never defined", "0100 0580", CArchiveException::badIndex},
        {"object index never defined", "0200 FFFF 0100 0700 4172634974656D 01000000 0900",
         CArchiveException::badIndex},
        {"object tag naming a class", "0200 FFFF 0100 0700 4172634974656D 01000000 0100",
         CArchiveException::badIndex},
        {"class name too long", "0100 FFFF 0100 C800 41", CArchiveException::badClass},
        {"empty class name", "0100 FFFF 0100 0000", CArchiveException::badClass},
        {"absurd list count", "FFFF FFFFFFFF 0000", CArchiveException::endOfFile},
        {"big tag out of range", "0100 FF7F 05000080", CArchiveException::badIndex},
        // A list owns its elements: each once, and never one it is reading.
        {"null list element", "0100 0000", CArchiveException::badIndex},
        {"repeated list element", "0200 FFFF 0100 0700 4172634974656D 01000000 0200",
         CArchiveException::badIndex},
        {"list element read inside an earlier one",
         "0200 FFFF 0200 0900 417263486F6C646572 0300 FFFF 0100 0700 4172634974656D 07000000"
         " 0400",
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readList(Hex(c.bytes));
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            // The cause is compared; what() is printed only when it differs.
            EXPECT_EQ(e.m_cause, c.cause) << e.what();
        }
        EXPECT_EQ(ArcItem::live, baseline);
    }
}

// ref reads item ahead of the list. In the taken stream a later entry claims it; in the orphan
// stream nothing claims it.
TEST(Archive, ObjectsReadAheadWaitForTheirOwner) {
    ArcItem item(4);
    ArcRef ref;
    ref.ref = &item;
    const int baseline = ArcItem::live;
    std::vector<CObject*> both{&ref, &item};
    std::vector<CObject*> refOnly{&ref};
    const QByteArray taken = Store([&](CArchive& ar) { SerializeObjectList<CObject>(ar, both); });
    const QByteArray orphan =
        Store([&](CArchive& ar) { SerializeObjectList<CObject>(ar, refOnly); });
    for (const QByteArray& bytes : {taken, orphan}) {
        std::vector<CObject*> back;
        Load(bytes, [&](CArchive& ar) {
            SerializeObjectList<CObject>(ar, back);
            // Objects read ahead and never claimed remain held by the archive after the list is
            // loaded.
            EXPECT_EQ(ar.HasUnownedObjects(), bytes == orphan);
        });
        ASSERT_EQ(back.size(), bytes == taken ? 2u : 1u);
        if (bytes == taken) {
            EXPECT_EQ(static_cast<ArcRef*>(back[0])->ref, back[1]);
        }
        for (CObject* o : back)
            delete o;
        // The archive deleted the object no list took.
        EXPECT_EQ(ArcItem::live, baseline);
    }
}

// Counts are checked against what is left of a file wherever the reading
// has got to; a file also open for writing may grow while it is read.
TEST(Archive, CountsAreCheckedAgainstWhatIsLeftOfAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten.bin"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(10, '\x01'));
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    CArchive ar(&in, CArchive::load);
    struct Step {
        int read; // bytes read before the checks
        qint64 left;
    };
    // Reads add up: 0, then 4, 5 and 1 more bytes, leaving 10, 6, 1 and 0 of the ten-byte file.
    for (const Step& step : {Step{0, 10}, Step{4, 6}, Step{5, 1}, Step{1, 0}}) {
        SCOPED_TRACE(step.left);
        for (int i = 0; i < step.read; ++i) {
            BYTE b = 0;
            ar >> b;
        }
        EXPECT_EQ(ar.BytesLeft(), step.left);
        EXPECT_NO_THROW(ar.CheckAvailable(step.left));
        // CheckAvailable accepts exactly what is left and throws for one byte more.
        EXPECT_THROW(ar.CheckAvailable(step.left + 1), CArchiveException);
    }

    QFile both(path);
    ASSERT_TRUE(both.open(QIODevice::ReadWrite));
    CArchive growing(&both, CArchive::load);
    EXPECT_EQ(growing.BytesLeft(), 10);
    ASSERT_TRUE(both.seek(10));
    both.write(QByteArray(5, '\x02'));
    ASSERT_TRUE(both.seek(2));
    // The file is now 15 bytes long and the position is 2, so 13 are left; BytesLeft follows the
    // device's current size and position.
    EXPECT_EQ(growing.BytesLeft(), 13);
    EXPECT_NO_THROW(growing.CheckAvailable(13));
}

TEST(Archive, WrongClassAndAbsurdStringLength) {
    ArcOther other;
    QByteArray bytes = Store([&](CArchive& ar) { ar << &other; });
    Load(bytes, [](CArchive& ar) {
        ArcItem* p = nullptr;
        try {
            // The stream holds an ArcOther, so a read into ArcItem* is refused as badClass.
            ar >> p;
            ADD_FAILURE() << "read an ArcOther as an ArcItem";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
    });
    // A string claiming four gigabytes in a tiny stream fails before allocating.
    Load(Hex("FF FFFF FEFFFFFF 41"), [](CArchive& ar) {
        QString s;
        EXPECT_THROW(ar >> s, CArchiveException);
    });
}

TEST(Archive, WrongDirectionThrows) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    CArchive storing(&buffer, CArchive::store);
    WORD w;
    // Each operation checks the archive's mode, so reading from a storing archive throws, and so
    // does writing to a loading one.
    EXPECT_THROW(storing >> w, CArchiveException);
    CArchive loading(&buffer, CArchive::load);
    EXPECT_THROW(loading << WORD(1), CArchiveException);
}
