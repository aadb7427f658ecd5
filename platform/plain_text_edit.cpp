#include "platform/plain_text_edit.h"

#include <QMimeData>
#include <QTextCursor>

QMimeData* QvPlainTextEdit::createMimeDataFromSelection() const {
    // The selection as the editor holds it; only its line breaks, which
    // it keeps as separators, become line feeds.
    QString text = textCursor().selectedText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}
