#include "diagrams/gallery.h"

#include "figures/copy_map.h"
#include "figures/fig_angle_mark.h"
#include "figures/fig_gallery.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/message_box.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// A file without the magic, while no reader of older records is installed.
class QvOlderGalleryError : public CArchiveException {
public:
    QvOlderGalleryError() : CArchiveException(badClass, QStringLiteral("older gallery")) {}
};

QvGallery::OlderRecordReader& OlderReader() {
    static QvGallery::OlderRecordReader reader;
    return reader;
}

// Owns the figures of a read in progress, so that a failed read frees
// exactly what it made.
struct FigureBatch {
    std::vector<QvFigGallery*> figures;
    FigureBatch() = default;
    FigureBatch(const FigureBatch&) = delete;
    FigureBatch& operator=(const FigureBatch&) = delete;
    ~FigureBatch() {
        for (QvFigGallery* f : figures)
            delete f;
    }
    std::vector<QvFigGallery*> Release() { return std::exchange(figures, {}); }
};

// Looks at the first bytes without taking them, so that a short or older
// file is told apart before anything is read as a string.
bool StartsWithMagic(QIODevice* device) {
    QByteArray expected(1, char(qstrlen(QvGallery::Magic)));
    expected += QvGallery::Magic;
    return device && device->peek(expected.size()) == expected;
}

// The characters up to the first NUL of the title field.
QString OlderTitle(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return FromWindows1252(end < 0 ? bytes : bytes.left(end));
}

// Could the file be replaced by a newer version of itself?  The temporary
// file goes into the same folder.
bool CanReplace(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.close();
    return QFileInfo(QFileInfo(path).absolutePath()).isWritable();
}

// Long enough for another program's change to finish, short enough that
// a lock left taken is soon said.
int& LockWait() {
    static int milliseconds = 5000;
    return milliseconds;
}

void Relink(const std::vector<QvFigGallery*>& figures) {
    QvCopyMap map;
    for (QvFigGallery* f : figures)
        f->AddToCopyMap(map);
    for (QvFigGallery* f : figures)
        f->RemapReferences(map);
}

} // namespace

QvGallery::OlderRecordReader QvGallery::SetOlderRecordReader(OlderRecordReader reader) {
    return std::exchange(OlderReader(), std::move(reader));
}

QvGallery::QvGallery() = default;

QvGallery::~QvGallery() {
    DeleteFigures();
}

void QvGallery::DeleteFigures() {
    while (!m_figures.empty()) {
        delete m_figures.back();
        m_figures.pop_back();
    }
    m_descriptions.clear();
}

QString QvGallery::UnreadableMessage(const QString& path) {
    return QStringLiteral("%1\nThis gallery cannot be read.").arg(path);
}

QString QvGallery::OlderFormatMessage(const QString& path) {
    return QStringLiteral("%1\nGalleries in the older format cannot be opened yet.").arg(path);
}

QString QvGallery::OlderFormatLossMessage(const QString& path, const QvLegacyLosses& losses) {
    return QStringLiteral("%1\nThis gallery was saved by an older version, and not all of it "
                          "could be opened:\n%2")
        .arg(path, losses.Describe());
}

QString QvGallery::WriteFailedMessage(const QString& path, const QString& reason) {
    const QString message = QStringLiteral("The gallery could not be saved to %1.").arg(path);
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

QString QvGallery::BusyMessage(const QString& path) {
    return QStringLiteral("%1\nAnother drawing or program is changing this gallery. Nothing "
                          "was changed; please try again.")
        .arg(path);
}

QString QvGallery::FigureGoneMessage(const QString& path) {
    return QStringLiteral("%1\nThe chosen figure is no longer in this gallery: another drawing "
                          "or program has removed it. Nothing was changed.")
        .arg(path);
}

int QvGallery::SetLockWait(int milliseconds) {
    return std::exchange(LockWait(), milliseconds);
}

QString QvGallery::LockPath(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

// ------------------------------------------------------------------- file

void QvGallery::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << QString::fromLatin1(Magic) << Version << m_strTitle;
        SerializeObjectList<QvFigGallery>(ar, m_figures);
        ar << m_strDescription;
        ar.WriteCount(DWORD(m_descriptions.size()));
        for (const QString& text : m_descriptions)
            ar << text;
        return;
    }

    if (!StartsWithMagic(ar.GetFile())) {
        LoadOlderForm(ar);
        return;
    }
    QString magic;
    WORD stored = 0;
    ar >> magic >> stored;
    // Version 0 holds nothing more; a later version is read as ours.
    const short version = short(stored);
    QString title;
    QString description;
    QStringList descriptions;
    FigureBatch batch;
    if (version >= 1) {
        ar >> title;
        SerializeObjectList<QvFigGallery>(ar, batch.figures);
        if (std::find(batch.figures.begin(), batch.figures.end(), nullptr) != batch.figures.end())
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("an empty entry in the figure list"));
        // As a drawing: nothing referred to that no list holds, nothing
        // far off the page.
        if (ar.HasUnownedObjects())
            throw CArchiveException(
                CArchiveException::badIndex,
                QStringLiteral("a reference to a figure the gallery does not hold"));
        if (!std::all_of(batch.figures.begin(), batch.figures.end(),
                         [](const QvFigure* f) { return f->HasSaneCoordinates(); }))
            throw CArchiveException(CArchiveException::badIndex,
                                    QStringLiteral("a coordinate far outside the page"));
    }
    if (version >= 2) {
        ar >> description;
        DWORD count = ar.ReadCount();
        // Every string takes at least its length byte.
        ar.CheckAvailable(qint64(count));
        for (DWORD i = 0; i < count; ++i) {
            QString text;
            ar >> text;
            descriptions.append(text);
        }
    }
    // One description per figure, whatever the file held.
    const qsizetype figures = qsizetype(batch.figures.size());
    if (descriptions.size() > figures)
        descriptions.resize(figures);
    while (descriptions.size() < figures)
        descriptions.append(QString());

    Relink(batch.figures);
    // An angle mark keeps only figures of its own gallery figure.
    for (QvFigGallery* f : batch.figures)
        QvDropStrayAngleMarks(f->MemberList());
    DeleteFigures();
    m_figures = batch.Release();
    m_descriptions = descriptions;
    m_strTitle = title;
    m_strDescription = description;
}

void QvGallery::LoadOlderForm(CArchive& ar) {
    QIODevice* device = ar.GetFile();
    if (!device->seek(0))
        throw CArchiveException(CArchiveException::genericException, device->errorString());
    QByteArray titleBytes(OlderTitleBytes, '\0');
    ar.ReadExact(titleBytes.data(), OlderTitleBytes);
    short count = 0;
    ar >> count;
    // Records follow the count and nothing else does: a count below zero,
    // or none with more bytes after it, is no gallery of either form.
    if (count < 0 || (count == 0 && device->size() > OlderTitleBytes + qint64(sizeof count)))
        throw CArchiveException(CArchiveException::badIndex,
                                QStringLiteral("neither a gallery nor an older one"));
    const OlderRecordReader& reader = OlderReader();
    if (!reader)
        throw QvOlderGalleryError();
    // Only containers become gallery figures; anything else is dropped.
    FigureBatch batch;
    QvLegacyLosses losses;
    for (int i = 0; i < count; ++i) {
        QvLegacyLosses lost;
        // The reader refuses bytes that are no record, so that they never
        // read as an empty gallery written over at the next change; a
        // record of a kind that makes no figure is passed over.
        std::unique_ptr<QvFigure> figure(reader(*device, lost));
        if (auto* gallery = dynamic_cast<QvFigGallery*>(figure.get())) {
            batch.figures.push_back(gallery);
            figure.release();
            // What a dropped record lacked was never going to be shown.
            losses += lost;
        }
    }
    // Whatever follows the counted records (an end-of-file mark, padding,
    // figures deleted from the gallery) is no part of it: the count says
    // which records are.  A change writes the gallery whole without them.
    if (!std::all_of(batch.figures.begin(), batch.figures.end(),
                     [](const QvFigure* f) { return f->HasSaneCoordinates(); }))
        throw CArchiveException(CArchiveException::badIndex,
                                QStringLiteral("a coordinate far outside the page"));
    DeleteFigures();
    m_figures = batch.Release();
    for (size_t i = 0; i < m_figures.size(); ++i)
        m_descriptions.append(QString());
    m_strTitle = OlderTitle(titleBytes);
    m_strDescription.clear();
    m_losses = losses;
}

bool QvGallery::ReadFileBytes(const QByteArray& bytes, QString& message) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        CArchive ar(&buffer, CArchive::load);
        m_losses = QvLegacyLosses();
        Serialize(ar);
    } catch (const QvOlderGalleryError&) {
        message = OlderFormatMessage(m_strPath);
        return false;
    } catch (const std::exception&) {
        return false;
    }
    m_fileBytes = bytes;
    return true;
}

void QvGallery::ReportLosses() const {
    if (!m_losses.IsEmpty())
        AfxMessageBox(OlderFormatLossMessage(m_strPath, m_losses), MB_ICONINFORMATION);
}

void QvGallery::Revert() {
    if (m_fileBytes.isEmpty()) {
        // Nothing read or written yet: the file holds no figures.
        DeleteFigures();
        m_strTitle.clear();
        m_strDescription.clear();
        return;
    }
    // Read once already, so read again.
    QString unused;
    ReadFileBytes(m_fileBytes, unused);
}

void QvGallery::Load(const QString& path) {
    if (m_bLoaded)
        return;
    if (!path.isEmpty())
        m_strPath = path;
    m_bLoaded = true;
    m_bTitleRead = true;
    if (m_strPath.isEmpty())
        return;
    QString message = UnreadableMessage(m_strPath);
    QFile file(m_strPath);
    if (file.open(QIODevice::ReadOnly) && ReadFileBytes(file.readAll(), message)) {
        ReportLosses();
        return;
    }
    // Said once; the gallery then stays empty and is never written over.
    m_bUnreadable = true;
    if (m_strTitle.isEmpty())
        m_strTitle = QFileInfo(m_strPath).completeBaseName();
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

bool QvGallery::Refresh() {
    if (m_bUnreadable || m_strPath.isEmpty())
        return false;
    QFile file(m_strPath);
    // A file gone or locked for now leaves the gallery as it is.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!m_bLoaded) {
        file.close();
        if (m_bTitleRead)
            ReadTitle();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (m_fileBytes.isEmpty() || bytes == m_fileBytes)
        return false;
    QString message = UnreadableMessage(m_strPath);
    if (ReadFileBytes(bytes, message)) {
        ReportLosses();
        return true;
    }
    // Written over with something this program cannot read: said once,
    // and never written over in turn.
    m_bUnreadable = true;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    return false;
}

bool QvGallery::Write() {
    m_strWriteFailure.clear();
    if (m_strPath.isEmpty())
        return false;
    QByteArray bytes;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        Serialize(ar);
    } catch (const std::exception&) {
        return false;
    }
    QSaveFile file(m_strPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        m_strWriteFailure = WriteFailureReason(file);
        file.cancelWriting();
        return false;
    }
    if (!CommitSaveFile(file, &m_strWriteFailure))
        return false;
    m_fileBytes = bytes;
    return true;
}

bool QvGallery::Lock(QvFileLock& lock) {
    m_strFailure.clear();
    // Where no lock can be had at all (a folder nobody may write, a file
    // system without locks) the change goes on; a folder that cannot be
    // written fails at the write.
    if (m_strPath.isEmpty() || lock.Lock(LockWait()) != QvFileLock::Busy)
        return true;
    m_strFailure = BusyMessage(m_strPath);
    return false;
}

bool QvGallery::Change(const std::function<Edit()>& edit, QvGalleryFigureKey* key,
                       const QvGalleryFigureKey* after) {
    // Read before the lock is taken, so that what reading has to say is
    // never said while another program waits.
    Load();
    Refresh();
    QvFileLock lock(LockPath(m_strPath));
    if (!Lock(lock))
        return false;
    Refresh();
    if (m_bUnreadable) {
        m_strFailure = WriteFailedMessage(m_strPath);
        return false;
    }
    switch (edit()) {
    case Edit::Unchanged:
        if (key)
            *key = *after;
        return true;
    case Edit::Gone:
        if (key)
            key->index = -1;
        m_strFailure = FigureGoneMessage(m_strPath);
        return false;
    case Edit::Changed:
        break;
    }
    if (!Write()) {
        // The file is as it was: so is the gallery, and doing the change
        // again does it once.
        Revert();
        if (key)
            *key = KeyOf(Find(*key));
        m_strFailure = WriteFailedMessage(m_strPath, m_strWriteFailure);
        return false;
    }
    if (key)
        *key = *after;
    return true;
}

bool QvGallery::Save() {
    // What is written is the whole gallery: never a part not yet read.
    Load();
    QvFileLock lock(LockPath(m_strPath));
    if (!Lock(lock))
        return false;
    if (m_bUnreadable || !Write()) {
        if (!m_bUnreadable)
            Revert();
        m_strFailure = WriteFailedMessage(m_strPath, m_bUnreadable ? QString() : m_strWriteFailure);
        return false;
    }
    return true;
}

bool QvGallery::WriteWithTitle(const QString& title) {
    if (!Change([&] {
            m_strTitle = title;
            return Edit::Changed;
        }))
        return false;
    // Written just now, so it can be written again.
    m_bWritable = true;
    return true;
}

void QvGallery::ReadTitle(const QString& path) {
    if (!path.isEmpty())
        m_strPath = path;
    m_strTitle.clear();
    m_bWritable = CanReplace(m_strPath);
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        CArchive ar(&file, CArchive::load);
        if (StartsWithMagic(&file)) {
            QString magic;
            WORD version = 0;
            ar >> magic >> version;
            if (short(version) >= 1)
                ar >> m_strTitle;
        } else {
            QByteArray bytes(OlderTitleBytes, '\0');
            ar.ReadExact(bytes.data(), OlderTitleBytes);
            m_strTitle = OlderTitle(bytes);
        }
    } catch (const std::exception&) {
        // Listed under its file name; loading it will say what is wrong.
        m_strTitle = QFileInfo(m_strPath).completeBaseName();
    }
    m_bTitleRead = true;
}

// -------------------------------------------------------------- contents

QString QvGallery::GetTitle() {
    if (!m_bTitleRead)
        ReadTitle();
    return m_strTitle;
}

int QvGallery::GetFigureCount() {
    Load();
    return int(m_figures.size());
}

QvFigGallery* QvGallery::GetFigureAt(int i) {
    Load();
    if (i < 0 || i >= int(m_figures.size()))
        return nullptr;
    return m_figures[size_t(i)];
}

QString QvGallery::GetDescription(int i) {
    Load();
    return m_descriptions.value(i);
}

QString QvGallery::GetGalleryDescription() {
    Load();
    return m_strDescription;
}

void QvGallery::SetDescription(const QString& text, int i) {
    Load();
    Refresh();
    if (i >= 0 && i < m_descriptions.size())
        m_descriptions[i] = text;
}

void QvGallery::SetGalleryDescription(const QString& text) {
    Load();
    Refresh();
    m_strDescription = text;
}

QByteArray QvGallery::FigureBytes(int i) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        CArchive ar(&buffer, CArchive::store);
        ar.WriteObject(m_figures[size_t(i)]);
    } catch (const std::exception&) {
        return QByteArray();
    }
    return bytes;
}

std::vector<int> QvGallery::Twins(const QByteArray& bytes) const {
    std::vector<int> found;
    for (int i = 0; i < int(m_figures.size()); ++i)
        if (FigureBytes(i) == bytes)
            found.push_back(i);
    return found;
}

std::vector<int> QvGallery::Alike(const std::vector<int>& twins, const QString& text) const {
    std::vector<int> found;
    std::copy_if(twins.begin(), twins.end(), std::back_inserter(found),
                 [&](int i) { return m_descriptions.value(i) == text; });
    return found;
}

QvGalleryFigureKey QvGallery::KeyOf(int i) {
    Load();
    if (i < 0 || i >= int(m_figures.size()))
        return {};
    QvGalleryFigureKey key{i, FigureBytes(i), m_descriptions.value(i)};
    const std::vector<int> twins = Twins(key.bytes);
    const std::vector<int> alike = Alike(twins, key.description);
    key.twins = int(twins.size());
    key.alike = int(alike.size());
    key.rank = int(std::find(alike.begin(), alike.end(), i) - alike.begin());
    return key;
}

int QvGallery::Find(const QvGalleryFigureKey& key) {
    if (key.bytes.isEmpty())
        return -1;
    const std::vector<int> twins = Twins(key.bytes);
    // Another drawing may have described it since.
    if (key.twins == 1 && twins.size() == 1)
        return twins.front();
    const std::vector<int> alike = Alike(twins, key.description);
    const int count = int(alike.size());
    if (count == key.alike && key.rank < count)
        return alike[size_t(key.rank)];
    if (count < key.alike) {
        // As many stored alike as before: none went, one was described
        // anew, and the figure at the old place is still the one chosen.
        if (int(twins.size()) == key.twins &&
            std::find(twins.begin(), twins.end(), key.index) != twins.end())
            return key.index;
        return -1;
    }
    int found = alike.front();
    for (int i : alike)
        if (std::abs(i - key.index) < std::abs(found - key.index))
            found = i;
    return found;
}

bool QvGallery::AddFigure(QvFigGallery* figure) {
    std::unique_ptr<QvFigGallery> owned(figure);
    Load();
    if (!owned)
        return true;
    return Change([&] {
        // Nothing saved may point outside the figure.
        QvDropStrayAngleMarks(owned->MemberList());
        m_figures.push_back(owned.release());
        m_descriptions.append(QString());
        return Edit::Changed;
    });
}

bool QvGallery::ChangeFigure(QvGalleryFigureKey& key,
                             const std::function<Edit(int i, QvGalleryFigureKey& after)>& edit) {
    QvGalleryFigureKey after;
    return Change(
        [&] {
            const int i = Find(key);
            return i < 0 ? Edit::Gone : edit(i, after);
        },
        &key, &after);
}

bool QvGallery::RemoveFigure(QvGalleryFigureKey& key) {
    // Once removed it is found no more: the key after it is none.
    return ChangeFigure(key, [&](int i, QvGalleryFigureKey&) {
        delete m_figures[size_t(i)];
        m_figures.erase(m_figures.begin() + i);
        m_descriptions.removeAt(i);
        return Edit::Changed;
    });
}

bool QvGallery::MoveFigure(QvGalleryFigureKey& key, int step) {
    return ChangeFigure(key, [&](int i, QvGalleryFigureKey& after) {
        const int j = i + step;
        if (j < 0 || j >= int(m_figures.size())) {
            after = KeyOf(i);
            return Edit::Unchanged;
        }
        std::swap(m_figures[size_t(i)], m_figures[size_t(j)]);
        m_descriptions.swapItemsAt(i, j);
        after = KeyOf(j);
        return Edit::Changed;
    });
}

bool QvGallery::MoveFigureUp(QvGalleryFigureKey& key) {
    return MoveFigure(key, -1);
}

bool QvGallery::MoveFigureDown(QvGalleryFigureKey& key) {
    return MoveFigure(key, 1);
}

bool QvGallery::ChangeDescription(QvGalleryFigureKey& key, const QString& text) {
    return ChangeFigure(key, [&](int i, QvGalleryFigureKey& after) {
        m_descriptions[i] = text;
        after = KeyOf(i);
        return Edit::Changed;
    });
}

bool QvGallery::ChangeGalleryDescription(const QString& text) {
    return Change([&] {
        m_strDescription = text;
        return Edit::Changed;
    });
}
