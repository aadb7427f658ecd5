/*
 * Converts between numbers and text in the C locale whatever locale the process runs in. FormatC
 * switches the thread to one shared C locale_t for the duration of the call, while AtofC and AtoiC
 * hand that locale to strtod_l and strtol_l. ReadDecimalC and ReadIntegerC read through a copy of
 * QLocale::c that refuses group separators, writing their output only on success.
 */
#include "platform/numbers.h"

#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {
locale_t CLocale() {
    // Made on first use and kept for the life of the process; a function-local static is
    // initialised once even when threads race to it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// Switches this thread to the C locale for the lifetime of the guard.
class CLocaleGuard {
public:
    // uselocale answers the thread's previous locale, which the destructor puts back.
    CLocaleGuard() : m_old(uselocale(CLocale())) {}
    ~CLocaleGuard() { uselocale(m_old); }

private:
    locale_t m_old;
};
} // namespace

QString FormatC(const char* format, ...) {
    CLocaleGuard guard;
    char small[128];
    va_list args;
    va_start(args, format);
    // vsnprintf answers the whole length wanted, so 128 or more means the text was cut and must be
    // formatted again into a buffer that fits.
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0)
        return QString();
    if (n < int(sizeof small))
        return QString::fromLatin1(small, n);
    // One byte more for the terminating null, which chop removes after formatting.
    QByteArray big(n + 1, Qt::Uninitialized);
    // The list is started again because the first vsnprintf used it up.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    big.chop(1);
    return QString::fromLatin1(big);
}

double AtofC(const char* text) {
    return strtod_l(text, nullptr, CLocale());
}

double AtofC(const QString& text) {
    return AtofC(text.toLatin1().constData());
}

int AtoiC(const QString& text) {
    return int(strtol_l(text.toLatin1().constData(), nullptr, 10, CLocale()));
}

namespace {
// The C locale's reader takes ',' as a thousands separator unless told not to.
// Made once: a pasted column reads every cell through it.
const QLocale& StrictC() {
    static const QLocale strict = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return strict;
}
} // namespace

bool ReadDecimalC(const QString& text, double& value) {
    bool ok = false;
    // Commas become points before reading, so "1,960" reads as 1.96, and a second separator makes
    // the text fail.
    const double read = StrictC().toDouble(QString(text).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadIntegerC(const QString& text, int& value) {
    bool ok = false;
    const int read = StrictC().toInt(text, &ok);
    if (!ok)
        return false;
    value = read;
    return true;
}
