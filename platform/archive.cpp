/*
 * Reads and writes a tagged binary stream of numbers, strings, classes and objects over a
 * QIODevice, in the one direction the archive was opened for. Classes and objects share one index
 * space. The first appearance of either is written in full and takes the next index from
 * m_mapCount, and later appearances write only that index. On loading, m_loadArray mirrors that
 * space, with slot 0 as the null object, and records for each object whether an owner took it and
 * which slots were read inside it. StoreObject and ReadObject recurse through Serialize up to
 * MaxObjectDepth, and the destructor deletes read-ahead objects that no owner took.
 */
#include "platform/archive.h"

#include "platform/codepage.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {
// A WORD tag below 0x7FFF is an object index, and with 0x8000 added it is a class index. 0xFFFF
// introduces a new class, and 0x7FFF is followed by a DWORD tag in which 0x80000000 marks a class.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
// Class names must be shorter than this, so the zero-filled read buffer always keeps a terminating
// zero.
constexpr WORD kMaxClassName = 64;

const char* CauseText(CArchiveException::Cause cause) {
    switch (cause) {
    case CArchiveException::none:
        return "no error";
    case CArchiveException::genericException:
        return "archive error";
    case CArchiveException::readOnly:
        return "write to an archive opened for loading";
    case CArchiveException::endOfFile:
        return "unexpected end of file";
    case CArchiveException::writeOnly:
        return "read from an archive opened for storing";
    case CArchiveException::badIndex:
        return "bad object index";
    case CArchiveException::badClass:
        return "unknown or unexpected class";
    case CArchiveException::badSchema:
        return "unsupported schema";
    case CArchiveException::refused:
        return "refused";
    }
    // Reached only for a value outside the enumeration.
    return "archive error";
}
} // namespace

CArchiveException::CArchiveException(Cause cause, QString detail)
    : m_cause(cause), m_detail(std::move(detail)) {
    // The message is the cause text followed by the UTF-8 detail, e.g. "unknown class: unknown
    // class Foo".
    m_what = CauseText(cause);
    if (!m_detail.isEmpty())
        m_what += ": " + m_detail.toUtf8();
}

CArchive::CArchive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode) {
    m_loadArray.push_back({}); // index 0 is the null object
}

CArchive::~CArchive() {
    // Unowned read-ahead objects go first; clearing m_dropped then destroys the objects handed
    // back through DropObject.
    DeleteUnowned(0);
    m_dropped.clear();
}

// Takes back an object a reader gave up. Its slot and every slot read inside it, up to its
// recorded end and at least its own, become dropped, so later tags that reach them throw.
// Read-ahead objects that no owner took are left out because DeleteUnowned still deletes them.
void CArchive::DropObject(std::unique_ptr<CObject> object) {
    if (!object)
        return;
    auto it = std::find_if(m_loadArray.begin(), m_loadArray.end(),
                           [&](const LoadEntry& entry) { return entry.object == object.get(); });
    if (it != m_loadArray.end()) {
        const size_t first = size_t(it - m_loadArray.begin());
        const size_t end = std::max(it->end, first + 1);
        // What still waits for an owner is not part of the dropped object.
        for (size_t i = first; i < end && i < m_loadArray.size(); ++i)
            if (m_loadArray[i].object && !(m_loadArray[i].readAhead && !m_loadArray[i].owned))
                m_loadArray[i].dropped = true;
    }
    m_dropped.push_back(std::move(object));
}

// Deletes read-ahead objects no owner took and clears every pointer from first on, so a later tag
// to any of these slots fails the "own reading failed" check instead of reaching freed memory.
void CArchive::DeleteUnowned(size_t first) {
    for (size_t i = first; i < m_loadArray.size(); ++i) {
        LoadEntry& entry = m_loadArray[i];
        if (entry.object && entry.readAhead && !entry.owned)
            delete entry.object;
        entry.object = nullptr;
    }
}

bool CArchive::HasUnownedObjects() const {
    // When storing, these are objects referenced inside another object but never written as owned.
    if (IsStoring())
        return !m_storedAhead.isEmpty();
    return std::any_of(m_loadArray.begin(), m_loadArray.end(), [](const LoadEntry& entry) {
        return entry.object && entry.readAhead && !entry.owned;
    });
}

void CArchive::CheckStoring() const {
    if (m_mode != store)
        throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const {
    if (m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly);
}

UINT CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    if (count == 0)
        return 0;
    // A short read is allowed here; only a device error throws.
    qint64 got = m_device->read(static_cast<char*>(buffer), count);
    if (got < 0)
        throw CArchiveException(CArchiveException::genericException, m_device->errorString());
    return UINT(got);
}

void CArchive::ReadExact(void* buffer, UINT count) {
    // Fewer bytes than asked for means the stream ended early.
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    if (count == 0)
        return;
    // A partial write counts as a failure.
    if (m_device->write(static_cast<const char*>(buffer), count) != qint64(count))
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("write failed: ") + m_device->errorString());
}

qint64 CArchive::BytesLeft() const {
    // A sequential device has no known size, and -1 means unknown.
    if (m_device->isSequential())
        return -1;
    if (m_readOnlyFileSize >= 0)
        return m_readOnlyFileSize - m_device->pos();
    const qint64 size = m_device->size();
    // A file opened only for reading and loaded cannot grow, so its size is cached and later calls
    // skip the system call.
    if (IsLoading() && qobject_cast<QFileDevice*>(m_device) &&
        !(m_device->openMode() & QIODevice::WriteOnly))
        m_readOnlyFileSize = size;
    return size - m_device->pos();
}

void CArchive::CheckAvailable(qint64 n) const {
    // Asking a file for its size costs a system call; nothing always fits.
    if (n <= 0)
        return;
    qint64 left = BytesLeft();
    // With the size unknown (-1), nothing is rejected here and a short read fails later instead.
    if (left >= 0 && n > left)
        throw CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator>>(bool& v) {
    BYTE b = 0;
    *this >> b;
    // Any nonzero byte reads as true.
    v = b != 0;
    return *this;
}

// Lengths escalate. A BYTE is used below 0xFF. Otherwise 0xFF is followed by a WORD below 0xFFFE,
// then 0xFFFF by a DWORD, then all ones by a 64-bit count. UTF-16 text is prefixed with 0xFF and
// 0xFFFE, e.g. 5 units write FF, FFFE, 05, and 300 bytes of narrow text write FF, 012C.
void CArchive::WriteStringLength(quint64 length, bool unicode) {
    if (unicode) {
        *this << BYTE(0xFF) << WORD(0xFFFE);
    }
    if (length < 0xFF) {
        *this << BYTE(length);
        return;
    }
    *this << BYTE(0xFF);
    if (length < 0xFFFE) {
        *this << WORD(length);
        return;
    }
    *this << WORD(0xFFFF);
    if (length < 0xFFFFFFFFu) {
        *this << DWORD(length);
        return;
    }
    *this << DWORD(0xFFFFFFFFu) << ULONGLONG(length);
}

quint64 CArchive::ReadStringLength(bool& unicode) {
    unicode = false;
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    *this >> w;
    // 0xFFFE after 0xFF marks UTF-16 and restarts the chain from a single byte.
    if (w == 0xFFFE) {
        unicode = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFE)
        return w;
    DWORD d = 0;
    *this >> d;
    if (d < 0xFFFFFFFFu)
        return d;
    ULONGLONG q = 0;
    *this >> q;
    return q;
}

CArchive& CArchive::operator<<(const QString& s) {
    QByteArray bytes;
    // Text that fits Windows-1252 is stored one byte per character. Anything else is stored as
    // little-endian UTF-16 code units, with the length counting units.
    if (ToWindows1252(s, bytes)) {
        WriteStringLength(quint64(bytes.size()), false);
        Write(bytes.constData(), UINT(bytes.size()));
    } else {
        WriteStringLength(quint64(s.size()), true);
        QByteArray utf16(s.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < s.size(); ++i) {
            char16_t c = s[i].unicode();
            utf16[2 * i] = char(c & 0xFF);
            utf16[2 * i + 1] = char(c >> 8);
        }
        Write(utf16.constData(), UINT(utf16.size()));
    }
    return *this;
}

CArchive& CArchive::operator>>(QString& s) {
    bool unicode = false;
    quint64 length = ReadStringLength(unicode);
    quint64 bytes = unicode ? length * 2 : length;
    // The cap is applied before doubling, so bytes stays at most 0x7FFFFFFE and fits both qint64
    // and qsizetype.
    if (length > quint64(0x3FFFFFFF))
        throw CArchiveException(CArchiveException::endOfFile, QStringLiteral("string too long"));
    // On a seekable device, a length beyond what is left fails before anything is allocated.
    CheckAvailable(qint64(bytes));
    // Read in pieces so that a lying length on a stream cannot allocate much
    // more than the stream really holds.
    QByteArray data;
    constexpr quint64 kChunk = 1 << 20;
    while (quint64(data.size()) < bytes) {
        quint64 piece = std::min(kChunk, bytes - quint64(data.size()));
        qsizetype old = data.size();
        data.resize(old + qsizetype(piece));
        ReadExact(data.data() + old, UINT(piece));
    }
    if (!unicode) {
        s = FromWindows1252(data);
    } else {
        // Each unit is rebuilt low byte first, matching the writer.
        s.resize(qsizetype(length));
        for (quint64 i = 0; i < length; ++i) {
            auto lo = static_cast<unsigned char>(data[qsizetype(2 * i)]);
            auto hi = static_cast<unsigned char>(data[qsizetype(2 * i + 1)]);
            s[qsizetype(i)] = QChar(char16_t(lo | (hi << 8)));
        }
    }
    return *this;
}

void CArchive::WriteCount(DWORD count) {
    // A count below 0xFFFF takes a WORD; otherwise 0xFFFF is followed by the DWORD, e.g. 70000
    // writes FFFF then 00011170.
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else {
        *this << WORD(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d = 0;
    *this >> d;
    return d;
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    if (!cls->IsSerializable())
        throw CArchiveException(
            CArchiveException::badClass,
            QStringLiteral("class %1 cannot be stored").arg(QLatin1String(cls->m_lpszClassName)));
    // A class seen before writes only its index with the class bit, in the short WORD form or
    // after 0x7FFF as a DWORD.
    auto it = m_storeMap.constFind(cls);
    if (it != m_storeMap.constEnd()) {
        DWORD index = *it;
        if (index < kBigObjectTag) {
            *this << WORD(kClassTag | index);
        } else {
            *this << kBigObjectTag << DWORD(kBigClassTag | index);
        }
        return;
    }
    *this << kNewClassTag;
    // The name is written without its terminator, and its length is narrowed to a WORD.
    WORD length = WORD(std::strlen(cls->m_lpszClassName));
    *this << cls->StoredSchema() << length;
    Write(cls->m_lpszClassName, length);
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("too many objects"));
    // The class takes an index from the same counter as objects, so reader and writer number slots
    // alike.
    m_storeMap.insert(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* object) {
    // A reference written outside any object belongs to the caller.
    if (object && m_depth > 0 && !m_storeMap.contains(object))
        m_storedAhead.insert(object);
    StoreObject(object);
}

void CArchive::WriteOwnedObject(const CObject* object) {
    // The owner writes it now, so it no longer waits for one; if it was already written, only its
    // index goes out.
    m_storedAhead.remove(object);
    StoreObject(object);
}

void CArchive::StoreObject(const CObject* object) {
    CheckStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.constFind(object);
    if (it != m_storeMap.constEnd()) {
        DWORD index = *it;
        // A repeated object is a back reference: a WORD index, or 0x7FFF followed by the DWORD
        // index.
        if (index < kBigObjectTag) {
            *this << WORD(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    // Nothing is written that reading would refuse.
    m_deepest = std::max(m_deepest, m_depth + 1);
    if (m_depth >= MaxObjectDepth)
        throw CArchiveException(
            CArchiveException::genericException,
            QStringLiteral("objects nested more than %1 deep").arg(MaxObjectDepth));
    WriteClass(object->GetRuntimeClass());
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("too many objects"));
    // The index is taken before Serialize, so a reference back to this object from inside its own
    // data writes the index instead of recursing forever.
    m_storeMap.insert(object, m_mapCount++);
    // Storing does not change the object; Serialize serves both directions.
    ++m_depth;
    try {
        const_cast<CObject*>(object)->Serialize(*this);
    } catch (...) {
        // The depth is restored on failure too, so a caller catching the exception keeps a correct
        // depth.
        --m_depth;
        throw;
    }
    --m_depth;
}

// Returns the class for a new or known class tag along with its stored schema. Otherwise it
// returns null and leaves the object index in objectTag, with 0 meaning null.
CRuntimeClass* CArchive::ReadClass(UINT& schema, DWORD& objectTag) {
    WORD tag = 0;
    *this >> tag;
    DWORD fullTag = 0;
    if (tag == kBigObjectTag) {
        *this >> fullTag;
    } else {
        // The short tag's class bit moves to bit 31, so both forms test kBigClassTag alike: 0x8003
        // becomes 0x80000003 and 0x0005 stays 5.
        fullTag = (DWORD(tag & kClassTag) << 16) | DWORD(tag & ~kClassTag);
    }

    if (tag == kNewClassTag) {
        WORD storedSchema = 0;
        WORD length = 0;
        *this >> storedSchema >> length;
        if (length == 0 || length >= kMaxClassName)
            throw CArchiveException(CArchiveException::badClass,
                                    QStringLiteral("bad class name length %1").arg(length));
        char name[kMaxClassName] = {};
        ReadExact(name, length);
        CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable())
            throw CArchiveException(CArchiveException::badClass,
                                    QStringLiteral("unknown class %1").arg(QLatin1String(name)));
        // A class without VERSIONABLE_SCHEMA must be read under exactly the schema it was stored
        // with.
        if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && storedSchema != cls->StoredSchema())
            throw CArchiveException(
                CArchiveException::badSchema,
                QStringLiteral("%1 schema %2").arg(QLatin1String(name)).arg(storedSchema));
        if (m_mapCount >= kMaxMapCount)
            throw CArchiveException(CArchiveException::badIndex);
        // A class slot holds no object, which keeps indices aligned with the writer's shared
        // counter.
        m_loadArray.push_back({cls, nullptr});
        m_classSchemas.insert(cls, storedSchema);
        ++m_mapCount;
        schema = storedSchema;
        return cls;
    }
    if (fullTag & kBigClassTag) {
        DWORD index = fullTag & ~kBigClassTag;
        // The index must name a slot that holds a class, not an object or the null slot.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("class index %1").arg(index));
        CRuntimeClass* cls = m_loadArray[index].cls;
        schema = m_classSchemas.value(cls, cls->StoredSchema());
        return cls;
    }
    objectTag = fullTag;
    return nullptr;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    return ReadObject(requested, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requested) {
    return ReadObject(requested, true);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested, bool owned) {
    CheckLoading();
    UINT schema = 0;
    DWORD objectTag = 0;
    CRuntimeClass* cls = ReadClass(schema, objectTag);
    if (!cls) {
        // A null tag is allowed only when no owner is asked for.
        if (objectTag == 0 && !owned)
            return nullptr;
        if (objectTag == 0 || objectTag >= m_loadArray.size() || m_loadArray[objectTag].cls)
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("object index %1").arg(objectTag));
        LoadEntry& entry = m_loadArray[objectTag];
        if (!entry.object) // an object whose own reading failed
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("object index %1").arg(objectTag));
        if (entry.dropped)
            throw CArchiveException(
                CArchiveException::badIndex,
                QStringLiteral("object %1 was dropped by its reader").arg(objectTag));
        if (requested && !entry.object->IsKindOf(requested))
            throw CArchiveException(CArchiveException::badClass,
                                    QStringLiteral("object %1 is not a %2")
                                        .arg(objectTag)
                                        .arg(QLatin1String(requested->m_lpszClassName)));
        if (owned) {
            // An object is given to one owner only, and only after its own reading has finished; a
            // reference back to an object still being read cannot take it.
            if (entry.owned || !entry.complete)
                throw CArchiveException(
                    CArchiveException::badIndex,
                    QStringLiteral("object %1 would have two owners").arg(objectTag));
            entry.owned = true;
        }
        // A reference read without owning returns the pointer and leaves ownership where it was.
        return entry.object;
    }
    if (requested && !cls->IsDerivedFrom(requested))
        throw CArchiveException(CArchiveException::badClass,
                                QStringLiteral("%1 is not a %2")
                                    .arg(QLatin1String(cls->m_lpszClassName),
                                         QLatin1String(requested->m_lpszClassName)));
    if (m_depth >= MaxObjectDepth)
        throw CArchiveException(
            CArchiveException::badIndex,
            QStringLiteral("objects nested more than %1 deep").arg(MaxObjectDepth));
    // If anything before release throws, unique_ptr deletes the new object.
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass);
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex);
    size_t index = m_loadArray.size();
    // The slot is registered before Serialize, so references from inside the object resolve to it.
    // An object read as a reference inside another object counts as read ahead and waits for an
    // owner.
    m_loadArray.push_back({nullptr, object.get(), owned, false, !owned && m_depth > 0});
    ++m_mapCount;

    // Serialize sees this object's schema; the outer one is restored afterwards so the enclosing
    // object reads on under its own.
    UINT outerSchema = m_objectSchema;
    m_objectSchema = schema;
    ++m_depth;
    try {
        object->Serialize(*this);
    } catch (...) {
        // This object and everything read inside it are gone: what no
        // owner took is deleted here, and later tags must reach none of it.
        m_loadArray[index].object = nullptr;
        DeleteUnowned(index + 1);
        m_objectSchema = outerSchema;
        --m_depth;
        throw;
    }
    m_objectSchema = outerSchema;
    --m_depth;
    m_loadArray[index].complete = true;
    // end is the first slot after those read inside this object, and it is what DropObject marks
    // up to.
    m_loadArray[index].end = m_loadArray.size();
    // A top-level or owned read passes the object to the caller. A read-ahead one stays with the
    // archive until an owner takes it or DeleteUnowned deletes it.
    return object.release();
}
