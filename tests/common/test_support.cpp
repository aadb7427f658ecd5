/*
 * Scoped test helpers that swap shared program state for the life of an object: message-box and
 * beep handlers, the profile's environment variable, the decimal-point source with equation
 * settings, and the vector letters. Each constructor saves what it replaces before changing it,
 * and its destructor puts that back.
 */
#include "common/test_support.h"

#include "platform/message_box.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "shell/pref_commands.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <iterator>
#include <memory>

MessageRecorder::MessageRecorder(int a) : answer(a) {
    m_savedBox =
        SetMessageBoxHandler([this](const QString& text, const QString& caption, UINT type) {
            messages.push_back({text, caption, type});
            // Queued answers go first, front first; once they run out, every box gets `answer`.
            // For example, answers {2, 7} answer three boxes with 2, 7, then `answer`.
            if (answers.empty())
                return answer;
            int next = answers.front();
            answers.erase(answers.begin());
            return next;
        });
    m_savedBeep = SetBeepHandler([this] { ++beeps; });
}

MessageRecorder::~MessageRecorder() {
    SetMessageBoxHandler(m_savedBox);
    SetBeepHandler(m_savedBeep);
}

TempProfile::TempProfile() {
    m_oldEnv = qgetenv("LUMBREL_PROFILE");
    path = QDir::tempPath() + QStringLiteral("/lumbrel-test-profile-") +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini");
    // The variable is set before ResetProfile, so the reset already sees the new path.
    qputenv("LUMBREL_PROFILE", path.toLocal8Bit());
    ResetProfile();
}

TempProfile::~TempProfile() {
    ResetProfile();
    QFile::remove(path);
    qputenv("LUMBREL_PROFILE", m_oldEnv);
    ResetProfile();
}

LocaleDecimalMark::LocaleDecimalMark(char mark)
    : m_options(TheEquationOptions()),
      m_point(TheSettings().m_EquationDefaults.DecimalPoint.GetValue()),
      m_separator(TheSettings().m_EquationDefaults.Separator.GetValue()) {
    m_source = SetDecimalPointSource([mark] { return mark; });
    // The new source must be in place before this read, so the settings take `mark` as at
    // start-up.
    TheSettings().m_EquationDefaults.Read(nullptr, nullptr);
    RefreshEquationOptions();
}

LocaleDecimalMark::~LocaleDecimalMark() {
    SetDecimalPointSource(m_source);
    TheSettings().m_EquationDefaults.DecimalPoint.SetValue(m_point);
    TheSettings().m_EquationDefaults.Separator.SetValue(m_separator);
    TheEquationOptions() = m_options;
}

VectorLetters::VectorLetters(const char* letters) : m_options(TheEquationOptions()) {
    QvEquationOptions& options = TheEquationOptions();
    options.m_lowerCase = 2;
    options.m_displayVect = 1;
    std::fill(std::begin(options.m_letters), std::end(options.m_letters), BYTE(0));
    // Each letter must be lower-case a to z, since it indexes `m_letters` from 'a'.
    for (const char* c = letters; *c; ++c)
        options.m_letters[*c - 'a'] = 1;
}

VectorLetters::~VectorLetters() {
    TheEquationOptions() = m_options;
}

QByteArray Hex(const char* text) {
    // Spaces are dropped before decoding, so "04 5A" gives the two bytes 0x04 and 0x5A.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
