#pragma once
// Shared test helpers: recorded message boxes and beeps, temporary profile.
#include "platform/message_box.h"
#include "platform/win_types.h"
#include "text/equation_options.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct RecordedMessage {
    QString text;
    QString caption;
    UINT type;
};

// Records message boxes and beeps while alive and answers each box with
// the next of `answers`, then with `answer`.  Restores the previous
// handlers when destroyed.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = 1 /* IDOK */);
    ~MessageRecorder();
    std::vector<RecordedMessage> messages;
    int beeps = 0;
    int answer;
    std::vector<int> answers;

private:
    MessageBoxHandler m_savedBox;
    BeepHandler m_savedBeep;
};

// Points the profile at a fresh empty file for the lifetime of the object.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    QString path;

private:
    QByteArray m_oldEnv;
};

// The decimal mark a desktop's locale gives, read into the settings and the
// live equation options as at start-up (',' brings the separator ';'), for
// the lifetime of the object, as every later read of the settings; all
// are restored after.
class LocaleDecimalMark {
public:
    explicit LocaleDecimalMark(char mark);
    ~LocaleDecimalMark();

private:
    QvEquationOptions m_options;
    char m_point, m_separator;
    std::function<char()> m_source;
};

// The small letters a user makes vectors (Preferences > Equations >
// Vectors, "selected letters"), marked with a line below, in the live
// equation options for the lifetime of the object; restored after.
class VectorLetters {
public:
    explicit VectorLetters(const char* letters);
    ~VectorLetters();

private:
    QvEquationOptions m_options;
};

// A byte array from a string of hex pairs ("04 5A 4B").
QByteArray Hex(const char* text);
