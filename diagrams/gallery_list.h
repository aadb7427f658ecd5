#pragma once
// The galleries of the gallery folder, with the gallery figure chosen in
// the browser, which the gallery tool draws.  Each drawing has its own
// list; the folder is read once, the first time the list is scanned (and
// again once another folder is set), and a gallery another drawing has
// written since is read again when the list is refreshed and before each
// change to it.  The chosen figure is kept by what it is, so the choice
// follows it when another drawing moves it.
#include "diagrams/gallery.h"
#include "figures/fig_gallery.h"

#include <QString>

#include <memory>
#include <vector>

class QvGalleryList {
public:
    QvGalleryList();
    ~QvGalleryList();
    QvGalleryList(const QvGalleryList&) = delete;
    QvGalleryList& operator=(const QvGalleryList&) = delete;

    // Sets the folder (the default one for an empty argument) and, on the
    // first call for that folder only, lists its "*.gal" files in name
    // order and reads their titles.  The list's getters scan the folder
    // set when nothing has been scanned yet.
    void Scan(const QString& folder);
    // Ends the folder in exactly one '/'.  Another folder than the one
    // set empties the list, to be scanned afresh, and clears the choice.
    void SetFolder(const QString& folder);
    const QString& GetFolder() const { return m_strFolder; }
    // A "Galleries" folder beside the program when there is one, otherwise
    // the one in the user's data folder for the program.
    static QString DefaultFolder();
    void DeleteAll();
    // Before the galleries are shown: each one whose file changed since it
    // was read is read again (QvGallery::Refresh).  The chosen figure
    // stays chosen where it is now; one its gallery no longer holds is no
    // longer chosen.
    void Refresh();

    int GetGalleryCount();
    // Null, "", 0 or false for an index out of range.
    QvGallery* GetGallery(int g);
    QString GetGalleryTitle(int g);
    int GetFigureCount(int g);
    bool IsWritable(int g);
    bool IsReadable(int g);
    // The stored figure f of gallery g, its members re-linked; null when
    // either index is out of range or the gallery is not loaded yet.
    QvFigGallery* GetFigure(int g, int f);
    // A copy of that figure for the caller; null when there is none.
    std::unique_ptr<QvFigGallery> CreateFigure(int g, int f);
    // What the gallery tool draws.
    std::unique_ptr<QvFigGallery> CreateSelectedFigure();

    int GetSelectedGallery() const { return m_nSelectedGallery; }
    int GetSelectedFigure() const { return m_selected.index; }
    bool HasSelectedFigure() const { return m_selected.index != -1; }
    // Selects figure f of gallery g when it exists; otherwise nothing changes.
    void Select(int g, int f);

    // These write the gallery at once, to the figure chosen wherever it is
    // now; false means the change did not reach the file, and
    // FailureMessage says why.
    bool DeleteSelectedFigure();
    // Move figure f of gallery g; a selection of that figure follows it.
    bool MoveSelectedFigureUp(int g, int f);
    bool MoveSelectedFigureDown(int g, int f);
    bool SetGalleryDescription(const QString& text, int g);
    bool SetSelectedFigureDescription(const QString& text);
    // Takes ownership of the figure even when the write fails.
    bool AddFigureToGallery(QvFigGallery* figure, int g);
    // Why the last change to gallery g did not reach its file.
    QString FailureMessage(int g);

    QString GetGalleryDescription(int g);
    QString GetSelectedGalleryDescription();
    QString GetSelectedFigureDescription();

    // A gallery of that title is listed, or its file name is taken.
    bool GalleryExists(const QString& title);
    // The file name a title is saved under: no separators, no leading
    // dot, never empty, never outside the folder.
    static QString FileNameFor(const QString& title);
    // Writes a new gallery into a file of its own (never over another
    // one) and lists it; its index, or -1 when it could not be written.
    int CreateGallery(const QString& title);
    // Why the last CreateGallery wrote nothing, as the system says it
    // ("Permission denied"); empty when it did, or no reason was given.
    const QString& CreateFailureReason() const { return m_strCreateFailure; }
    // Writes the title into the gallery's file; the file keeps its name.
    bool RetitleGallery(int g, const QString& title);

    // The browser's Add Gallery button.
    bool IsCreationAllowed() const { return m_bCreationAllowed; }

private:
    bool IsValidFigure(int g, int f);
    // The key of figure f of gallery g: the selection's own when that is
    // the figure chosen.
    QvGalleryFigureKey KeyOf(int g, int f);
    // After a gallery was read again: the chosen figure where it is now,
    // or nothing chosen once it is gone.
    void FollowSelection();
    void ClearSelection();

    std::vector<std::unique_ptr<QvGallery>> m_galleries;
    QString m_strFolder;
    QString m_strCreateFailure;
    QvGalleryFigureKey m_selected;
    int m_nSelectedGallery = -1;
    bool m_bScanned = false;
    bool m_bCreationAllowed = true;
};
