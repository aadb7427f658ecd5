#pragma once
// One gallery file in memory: a title, a description and a list of gallery
// figures, each with a description of its own.
//
// The file is an archive: the string "ZKW2Gallery", the version (2), the
// title, the figure list, the gallery description and the figure
// descriptions.  Version 1 ends after the figures, version 0 after the
// version.  Files without the magic are older galleries: a 50-byte title,
// a 16-bit record count and records of the older drawing format, of which
// only the containers are kept.
//
// A gallery loads lazily, the first time anything asks for its figures.
// Other drawings (and other copies of the program) write the same file:
// before the gallery is shown it is read again when its file is no longer
// what was last read or written.  Each change holds the gallery's lock
// from reading the file again to the finished write, so two changes never
// both start from the same file and the later one never writes over
// figures the other saved.  A change goes to the figure its drawing chose
// by what it is, not where it was.  A file that cannot be read is
// reported once and stays unreadable: it is never written over, so
// nothing in it is lost.  Every write goes to a temporary file that
// replaces the gallery only when complete.
#include "figures/legacy_losses.h"
#include "platform/win_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class QIODevice;
class QvFigure;
class QvFigGallery;
class QvFileLock;

// A figure as a drawing last saw it: its place, its stored bytes and its
// description.  A change finds it again by these, wherever another drawing
// or program has moved it since.  Figures may be stored alike (a figure
// saved twice); those are told apart by their descriptions, and those
// alike in both by their order among each other.
struct QvGalleryFigureKey {
    int index = -1;
    QByteArray bytes;
    QString description;
    // How many figures had its bytes, itself included; how many of those
    // its description too; and how many of those came before it.
    int twins = 0;
    int alike = 0;
    int rank = 0;
};

class QvGallery {
public:
    static constexpr const char* Magic = "ZKW2Gallery";
    static constexpr WORD Version = 2;
    // The title field of an older gallery.
    static constexpr int OlderTitleBytes = 50;

    // Reads one record of the older drawing format (with the records nested
    // in it) from the device's position, containers as gallery figures;
    // a new figure, or null for a record that makes none.  What could not
    // be kept is added to `losses`.  Throws on malformed input and on a
    // record of a kind the format does not have.
    using OlderRecordReader = std::function<QvFigure*(QIODevice& file, QvLegacyLosses& losses)>;
    // Returns the reader installed before; without one, older galleries
    // cannot be read.
    static OlderRecordReader SetOlderRecordReader(OlderRecordReader reader);

    QvGallery();
    ~QvGallery();
    QvGallery(const QvGallery&) = delete;
    QvGallery& operator=(const QvGallery&) = delete;

    void SetPath(const QString& path) { m_strPath = path; }
    const QString& GetPath() const { return m_strPath; }

    // Stores the whole gallery, or loads it: on a failed load it throws and
    // leaves the gallery as it was.
    void Serialize(CArchive& ar);
    // Loads the file once; an empty path keeps the one set.
    void Load(const QString& path = QString());
    // Reads the gallery again when its file changed since it was last read
    // or written (only the title, for a gallery not loaded yet).  Figures
    // handed out before are then gone.  True when the figures were read
    // again.
    bool Refresh();
    // Writes the whole gallery as it is in memory over its file; false
    // when it could not, and the gallery in memory is then as its file is.
    bool Save();
    // Reads only the title, and whether the file may be written.
    void ReadTitle(const QString& path = QString());
    // Sets the title and writes the gallery afresh.
    bool WriteWithTitle(const QString& title);

    QString GetTitle();
    int GetFigureCount();
    // The stored figure, not a copy; null for an index out of range.
    QvFigGallery* GetFigureAt(int i);
    QString GetDescription(int i);
    QString GetGalleryDescription();
    // In memory only, after a refresh: Save writes them.
    void SetDescription(const QString& text, int i);
    void SetGalleryDescription(const QString& text);

    // The key of figure i as held now; an empty key (which finds nothing)
    // for an index out of range.
    QvGalleryFigureKey KeyOf(int i);
    // Where the key's figure is now, or -1 when it is gone.  A figure
    // whose bytes no other had or has is found by them alone.  Otherwise
    // it is one with its description too: while as many are alike as
    // when the key was made, the one of its rank among them; when more,
    // the one nearest its old place; when fewer, none, as the one that
    // went may have been it, unless none stored alike went (one was only
    // described anew): then the one at its old place.
    int Find(const QvGalleryFigureKey& key);

    // Each change takes the gallery's lock, reads the file again, makes
    // the change and writes it at once.  False when it did not reach the
    // file, and FailureMessage() says why: the lock stayed taken, the
    // key's figure is no longer there, or the write failed.  A change
    // that fails changes nothing: the gallery in memory is as its file
    // is, so that doing it again does it once.  Nothing to change is not
    // a failure.  A key follows its figure, and its index becomes -1 once
    // the figure is gone.
    // Takes ownership; a null figure does nothing.
    bool AddFigure(QvFigGallery* figure);
    bool RemoveFigure(QvGalleryFigureKey& key);
    // Exchange the figure (and its description) with the one before or
    // after it.
    bool MoveFigureUp(QvGalleryFigureKey& key);
    bool MoveFigureDown(QvGalleryFigureKey& key);
    bool ChangeDescription(QvGalleryFigureKey& key, const QString& text);
    bool ChangeGalleryDescription(const QString& text);
    // Why the last change or write did not reach the file; empty after
    // one that did.
    const QString& FailureMessage() const { return m_strFailure; }
    // The system's reason the last write of the file failed, when it gave one.
    const QString& LastWriteFailure() const { return m_strWriteFailure; }

    // How long a change waits for another one to the same gallery before
    // it gives up; returns the wait set before.
    static int SetLockWait(int milliseconds);
    // The lock file beside a gallery, hidden so that the folder shows the
    // galleries alone.
    static QString LockPath(const QString& path);

    bool IsLoaded() const { return m_bLoaded; }
    bool IsWritable() const { return m_bWritable; }
    // False once reading the file failed.
    bool IsReadable() const { return !m_bUnreadable; }
    // A gallery just created is loaded (empty) without reading.
    void MarkLoaded() { m_bLoaded = m_bTitleRead = true; }

    // What the program says when a gallery cannot be read or written.
    static QString UnreadableMessage(const QString& path);
    static QString OlderFormatMessage(const QString& path);
    // Said after an older gallery opened without all of its contents.
    static QString OlderFormatLossMessage(const QString& path, const QvLegacyLosses& losses);
    // With the system's reason ("No space left on device") when one is known.
    static QString WriteFailedMessage(const QString& path, const QString& reason = QString());
    static QString BusyMessage(const QString& path);
    static QString FigureGoneMessage(const QString& path);

private:
    // Holds the gallery's lock for as long as `lock` lives; false, with
    // the failure message set, while another change keeps it.
    bool Lock(QvFileLock& lock);
    // What an edit of the figures in memory did.
    enum class Edit { Changed, Unchanged, Gone };
    // Runs one edit between reading the file again and writing it, holding
    // the lock throughout.  The edit of a figure finds it by `key`, which
    // becomes `after` once the change is written (or needs none).
    bool Change(const std::function<Edit()>& edit, QvGalleryFigureKey* key = nullptr,
                const QvGalleryFigureKey* after = nullptr);
    // An edit of the key's figure, at its place i now; it sets `after`
    // unless the figure is gone once the edit is written.
    bool ChangeFigure(QvGalleryFigureKey& key,
                      const std::function<Edit(int i, QvGalleryFigureKey& after)>& edit);
    bool MoveFigure(QvGalleryFigureKey& key, int step);
    // Writes through a temporary file; false on any failure.
    bool Write();
    // After a write that failed: the gallery as its file was last read or
    // written.
    void Revert();
    QByteArray FigureBytes(int i) const;
    // The places of the figures stored as `bytes`, and of those among
    // them described as `text`.
    std::vector<int> Twins(const QByteArray& bytes) const;
    std::vector<int> Alike(const std::vector<int>& twins, const QString& text) const;
    // Reads the gallery from its file's bytes; false, with the gallery as
    // it was and `message` saying why, when they cannot be read.
    bool ReadFileBytes(const QByteArray& bytes, QString& message);
    // Says what an older gallery just read could not keep.
    void ReportLosses() const;
    void LoadOlderForm(CArchive& ar);
    void DeleteFigures();

    std::vector<QvFigGallery*> m_figures; // owned
    QString m_strTitle;
    QString m_strPath;
    bool m_bLoaded = false;
    bool m_bTitleRead = false;
    bool m_bWritable = false;
    bool m_bUnreadable = false;
    QString m_strDescription;
    QStringList m_descriptions; // one per figure
    QvLegacyLosses m_losses;    // of the last older form read
    // The file as last read or written; empty while the figures in
    // memory did not come from the file.
    QByteArray m_fileBytes;
    QString m_strFailure;
    QString m_strWriteFailure;
};
