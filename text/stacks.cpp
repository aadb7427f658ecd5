/*
 * Both stacks keep their entries in slots 1 through m_count and raise the count before writing, so
 * the top entry is always at index m_count.
 */
#include "text/stacks.h"

BOOL QvIntStack::Push(int value) {
    if (m_count >= kCapacity)
        return FALSE;
    // With m_count at 198, this write goes to index 199, the last of the kCapacity + 1 slots.
    m_items[++m_count] = value;
    return TRUE;
}

int QvIntStack::Pop() {
    return m_count == 0 ? 0 : m_items[m_count--];
}

int QvIntStack::Top() const {
    return m_count == 0 ? 0 : m_items[m_count];
}

BOOL QvValueStack::PushValue(double value) {
    if (m_count >= kCapacity)
        return FALSE;
    QvValueRecord& r = m_records[++m_count];
    r.m_value = value;
    r.m_code = -1;
    return TRUE;
}

double QvValueStack::PopValue() {
    return m_count == 0 ? 0.0 : m_records[m_count--].m_value;
}

double QvValueStack::TopValue(int depth) const {
    // With three records, depth 2 reads record 1, the bottom one; depth 3 or more gives 0.0.
    return depth < 0 || depth >= m_count ? 0.0 : m_records[m_count - depth].m_value;
}

void QvValueStack::SetTopCode(int code) {
    m_records[m_count].m_code = m_count == 0 ? -1 : code;
}

int QvValueStack::GetTopCode() const {
    return m_count == 0 ? 0 : m_records[m_count].m_code;
}

void QvValueStack::SetTopText(const QString& text) {
    m_records[m_count].m_text = m_count == 0 ? QString() : text;
}

QString QvValueStack::GetTopText() const {
    return m_count == 0 ? QString() : m_records[m_count].m_text;
}
