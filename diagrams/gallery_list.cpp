/*
 * Keeps the galleries of one folder and the figure chosen among them, and passes each change to
 * the QvGallery that owns the file. A scan lists the "*.gal" files and reads only their titles,
 * and each gallery loads its figures when they are first asked for. The choice is held as a
 * QvGalleryFigureKey, not a bare index, so after each change or refresh FollowSelection asks the
 * gallery where that figure is now and drops the choice once it is gone. A new gallery claims its
 * file name by creating the file exclusively, then writes its title into it.
 */
#include "diagrams/gallery_list.h"

#include "figures/copy_map.h"
#include "figures/fig_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace {

// Used by FileNameFor and CreateGallery; the scan filter spells "*.gal" on its own, so the two
// must stay the same.
constexpr const char* kExtension = ".gal";
// Room for " (n)" and the extension within a file name's 255 bytes.
constexpr int kMaxNameBytes = 240;

// Makes the folder; false, with the system's reason when it gave one,
// when it cannot.
bool MakeFolder(const QString& folder, QString* reason) {
    // Cleared first so that a failure which sets no errno gives an empty reason rather than an old
    // one.
    errno = 0;
    if (QDir().mkpath(folder))
        return true;
    // Saved at once, before strerror or the QString calls can change errno.
    const int code = errno;
    *reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : QString();
    return false;
}

// Figures that refer to others (angle marks) find their partners among
// the members again.
void RelinkMembers(QvFigGallery& figure) {
    // Every member goes into the map before any member remaps, so a mark can find a partner that
    // comes after it in the list.
    QvCopyMap map;
    for (QvFigure* m : figure.Members())
        m->AddToCopyMap(map);
    for (QvFigure* m : figure.Members())
        m->RemapReferences(map);
}

} // namespace

QvGalleryList::QvGalleryList() = default;
QvGalleryList::~QvGalleryList() = default;

// ------------------------------------------------------------------ folder

QString QvGalleryList::DefaultFolder() {
    // The folder beside the program is used only when it already exists; the user's folder is
    // returned even when it does not, and CreateGallery makes it.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Galleries");
    if (QFileInfo(beside).isDir())
        return beside;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Galleries");
}

void QvGalleryList::SetFolder(const QString& folder) {
    // Trailing slashes are stripped before one is added, so "a/b" and "a/b//" compare equal and
    // setting the same folder again keeps the list and the choice.
    QString f = folder;
    while (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    f += QLatin1Char('/');
    if (f == m_strFolder)
        return;
    // Another folder's galleries are listed when next asked for; nothing
    // of the old one stays chosen.
    m_strFolder = f;
    DeleteAll();
    ClearSelection();
    m_bScanned = false;
}

void QvGalleryList::Scan(const QString& folder) {
    SetFolder(folder.isEmpty() ? DefaultFolder() : folder);
    // Returning here keeps loaded galleries, and the figures already handed out, alive across
    // repeated scans.
    if (m_bScanned)
        return;
    DeleteAll();
    const QStringList names =
        QDir(m_strFolder)
            .entryList({QStringLiteral("*.gal")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        auto gallery = std::make_unique<QvGallery>();
        gallery->ReadTitle(m_strFolder + name);
        m_galleries.push_back(std::move(gallery));
    }
    m_bScanned = true;
}

void QvGalleryList::DeleteAll() {
    m_galleries.clear();
}

void QvGalleryList::Refresh() {
    // Nothing has been listed yet, so there is nothing to refresh, and no scan is started here.
    if (!m_bScanned)
        return;
    for (const std::unique_ptr<QvGallery>& gallery : m_galleries)
        gallery->Refresh();
    // A gallery that was read again has new figure indexes, so the choice is looked up afresh.
    FollowSelection();
}

void QvGalleryList::FollowSelection() {
    if (m_nSelectedGallery < 0)
        return;
    QvGallery* gallery = GetGallery(m_nSelectedGallery);
    const int found = gallery ? gallery->Find(m_selected) : -1;
    if (found < 0)
        ClearSelection();
    else
        // As it is now, alike figures included.
        m_selected = gallery->KeyOf(found);
}

void QvGalleryList::ClearSelection() {
    m_nSelectedGallery = -1;
    m_selected = {};
}

// --------------------------------------------------------------- galleries

int QvGalleryList::GetGalleryCount() {
    // With no folder set, Scan falls back to DefaultFolder, so any getter lists the default
    // folder.
    if (!m_bScanned)
        Scan(m_strFolder);
    return int(m_galleries.size());
}

QvGallery* QvGalleryList::GetGallery(int g) {
    // Going through GetGalleryCount makes every lookup by index scan the folder first.
    if (g < 0 || g >= GetGalleryCount())
        return nullptr;
    return m_galleries[size_t(g)].get();
}

QString QvGalleryList::GetGalleryTitle(int g) {
    QvGallery* gallery = GetGallery(g);
    return gallery ? gallery->GetTitle() : QString();
}

int QvGalleryList::GetFigureCount(int g) {
    QvGallery* gallery = GetGallery(g);
    return gallery ? gallery->GetFigureCount() : 0;
}

bool QvGalleryList::IsWritable(int g) {
    QvGallery* gallery = GetGallery(g);
    // An unreadable file is never written over, so it is not offered as writable.
    return gallery && gallery->IsWritable() && gallery->IsReadable();
}

bool QvGalleryList::IsReadable(int g) {
    QvGallery* gallery = GetGallery(g);
    return gallery && gallery->IsReadable();
}

QString QvGalleryList::GetGalleryDescription(int g) {
    QvGallery* gallery = GetGallery(g);
    return gallery ? gallery->GetGalleryDescription() : QString();
}

// ----------------------------------------------------------------- figures

bool QvGalleryList::IsValidFigure(int g, int f) {
    QvGallery* gallery = GetGallery(g);
    // GetFigureCount asks for the figures, so this loads the gallery on its first use.
    return gallery && f >= 0 && f < gallery->GetFigureCount();
}

QvFigGallery* QvGalleryList::GetFigure(int g, int f) {
    QvGallery* gallery = GetGallery(g);
    // Only figures already in memory: this never reads a file.
    if (!gallery || !gallery->IsLoaded())
        return nullptr;
    QvFigGallery* figure = gallery->GetFigureAt(f);
    if (figure)
        RelinkMembers(*figure);
    return figure;
}

std::unique_ptr<QvFigGallery> QvGalleryList::CreateFigure(int g, int f) {
    QvFigGallery* stored = GetFigure(g, f);
    if (!stored)
        return nullptr;
    auto copy = std::make_unique<QvFigGallery>();
    // A failed copy gives null, just as a missing figure does.
    if (!copy->CopyGalleryFigure(stored))
        return nullptr;
    // A figure still to be placed, whatever clicks the stored one saw.
    copy->SetClickCount(0);
    // The copy's references must point at its own members, not at those of the stored figure.
    RelinkMembers(*copy);
    return copy;
}

std::unique_ptr<QvFigGallery> QvGalleryList::CreateSelectedFigure() {
    // With nothing chosen, the index is -1 and this returns null.
    return CreateFigure(m_nSelectedGallery, m_selected.index);
}

void QvGalleryList::Select(int g, int f) {
    if (!IsValidFigure(g, f))
        return;
    m_nSelectedGallery = g;
    m_selected = GetGallery(g)->KeyOf(f);
}

QvGalleryFigureKey QvGalleryList::KeyOf(int g, int f) {
    // The key saved with the choice keeps the counts of alike figures from when it was chosen,
    // which Find compares against.
    if (g == m_nSelectedGallery && f == m_selected.index)
        return m_selected;
    // Callers check g first; a null gallery is not handled here.
    return GetGallery(g)->KeyOf(f);
}

bool QvGalleryList::DeleteSelectedFigure() {
    // Nothing chosen means nothing to change, which counts as success.
    if (!IsValidFigure(m_nSelectedGallery, m_selected.index))
        return true;
    QvGalleryFigureKey key = m_selected;
    const bool written = GetGallery(m_nSelectedGallery)->RemoveFigure(key);
    // Still chosen only when nothing changed.
    if (key.index < 0)
        ClearSelection();
    else
        m_selected = key;
    return written;
}

bool QvGalleryList::MoveSelectedFigureUp(int g, int f) {
    // The first figure cannot move up; like a missing figure, that is nothing to change.
    if (!IsValidFigure(g, f) || f == 0)
        return true;
    // Worked out before the move, because the move changes the key's index.
    const bool chosen = g == m_nSelectedGallery && f == m_selected.index;
    QvGalleryFigureKey key = KeyOf(g, f);
    const bool written = GetGallery(g)->MoveFigureUp(key);
    if (chosen)
        m_selected = key;
    // The change read the file again, so even moving another figure can shift the chosen one.
    FollowSelection();
    return written;
}

bool QvGalleryList::MoveSelectedFigureDown(int g, int f) {
    if (!IsValidFigure(g, f) || f + 1 >= GetFigureCount(g))
        return true;
    const bool chosen = g == m_nSelectedGallery && f == m_selected.index;
    QvGalleryFigureKey key = KeyOf(g, f);
    const bool written = GetGallery(g)->MoveFigureDown(key);
    if (chosen)
        m_selected = key;
    FollowSelection();
    return written;
}

QString QvGalleryList::GetSelectedGalleryDescription() {
    return GetGalleryDescription(m_nSelectedGallery);
}

QString QvGalleryList::GetSelectedFigureDescription() {
    if (!IsValidFigure(m_nSelectedGallery, m_selected.index))
        return QString();
    return GetGallery(m_nSelectedGallery)->GetDescription(m_selected.index);
}

bool QvGalleryList::SetGalleryDescription(const QString& text, int g) {
    QvGallery* gallery = GetGallery(g);
    if (!gallery)
        return true;
    const bool written = gallery->ChangeGalleryDescription(text);
    FollowSelection();
    return written;
}

bool QvGalleryList::SetSelectedFigureDescription(const QString& text) {
    if (!IsValidFigure(m_nSelectedGallery, m_selected.index))
        return true;
    // Passing m_selected itself lets the key follow the figure as the change moves it.
    const bool written = GetGallery(m_nSelectedGallery)->ChangeDescription(m_selected, text);
    FollowSelection();
    return written;
}

bool QvGalleryList::AddFigureToGallery(QvFigGallery* figure, int g) {
    // Wrapped at once, so the figure is freed on each early return; release passes ownership to
    // AddFigure.
    std::unique_ptr<QvFigGallery> owned(figure);
    QvGallery* gallery = GetGallery(g);
    if (!gallery || !owned)
        return false;
    const bool written = gallery->AddFigure(owned.release());
    FollowSelection();
    return written;
}

QString QvGalleryList::FailureMessage(int g) {
    QvGallery* gallery = GetGallery(g);
    // The gallery's own reason comes first; without one, a general write failure is reported for
    // its path, or for the folder when there is no gallery.
    if (gallery && !gallery->FailureMessage().isEmpty())
        return gallery->FailureMessage();
    return QvGallery::WriteFailedMessage(gallery ? gallery->GetPath() : m_strFolder);
}

// -------------------------------------------------------- new and retitled

QString QvGalleryList::FileNameFor(const QString& title) {
    QString name;
    for (QChar c : title) {
        // Separators and control characters become '_', so "a/b" gives "a_b.gal".
        bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
                      c.unicode() == 0x7F;
        name += unsafe ? QLatin1Char('_') : c;
    }
    name = name.trimmed();
    // A leading dot would hide the file, and ".." would leave the folder.
    for (qsizetype i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    // Drops one UTF-16 unit at a time and never leaves half of a surrogate pair; a title of 300
    // ASCII letters keeps 240.
    while (name.toUtf8().size() > kMaxNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    // A title such as "   " trims to nothing and is saved as "Gallery.gal".
    if (name.isEmpty())
        name = QStringLiteral("Gallery");
    return name + QLatin1String(kExtension);
}

bool QvGalleryList::GalleryExists(const QString& title) {
    for (int g = 0; g < GetGalleryCount(); ++g)
        if (GetGalleryTitle(g).compare(title, Qt::CaseInsensitive) == 0)
            return true;
    // Different titles can share a file name ("a/b" and "a_b"), so the file name is checked as
    // well.
    return QFileInfo::exists(m_strFolder + FileNameFor(title));
}

int QvGalleryList::CreateGallery(const QString& title) {
    m_strCreateFailure.clear();
    // Scanning first keeps the returned index valid; a first scan later would empty the list and
    // list it again in name order.
    if (!m_bScanned)
        Scan(m_strFolder);
    if (!MakeFolder(m_strFolder, &m_strCreateFailure))
        return -1;
    // The name is taken by creating the file, so an existing gallery is
    // never written over.
    const QString first = FileNameFor(title);
    const QString stem = first.chopped(int(qstrlen(kExtension)));
    QFile reserved;
    // Tries "T.gal", then "T (2).gal" and so on up to n = 1000; an open that fails while no file
    // of that name exists is another error and ends the search with its reason.
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? first : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(kExtension);
        reserved.setFileName(m_strFolder + name);
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!reserved.exists() || n >= 1000) {
            m_strCreateFailure = reserved.errorString();
            return -1;
        }
    }
    reserved.close();

    auto gallery = std::make_unique<QvGallery>();
    gallery->SetPath(reserved.fileName());
    // Marked loaded so that WriteWithTitle writes an empty gallery instead of reading the empty
    // file just made.
    gallery->MarkLoaded();
    if (!gallery->WriteWithTitle(title)) {
        m_strCreateFailure = gallery->LastWriteFailure();
        // A failed write takes back the reserved file, so nothing is left under the name.
        QFile::remove(reserved.fileName());
        return -1;
    }
    m_galleries.push_back(std::move(gallery));
    // It is appended last, out of name order, until the folder is scanned again.
    return int(m_galleries.size()) - 1;
}

bool QvGalleryList::RetitleGallery(int g, const QString& title) {
    QvGallery* gallery = GetGallery(g);
    if (!gallery)
        return false;
    // Only the title inside the file changes; the file keeps its name.
    const bool written = gallery->WriteWithTitle(title);
    FollowSelection();
    return written;
}
