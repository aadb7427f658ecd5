#pragma once
// A multi-line edit control: what it copies, cuts or drags is the text as
// it holds it, every character kept (a no-break space stays one, which
// Qt's plain text would make a blank), lines ending in a line feed.
#include <QPlainTextEdit>

class QMimeData;

class QvPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
