/*
 * Keeps one QSettings object in INI format, made on first use from the file an environment
 * variable names or else the per-user location, and reads and writes values through it under
 * "section/entry" keys. Integers are stored as text and parsed back, and a missing or unparsable
 * value gives the caller's fallback. Each writer reports whether QSettings shows an error
 * afterwards. ResetProfile writes out pending changes and drops the object, so the next call
 * builds a new one.
 */
#include "platform/profile.h"

#include <QSettings>
#include <QStringList>

#include <memory>

namespace {
// Null until ProfileSettings first runs, and again after ResetProfile.
std::unique_ptr<QSettings>& Instance() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

// Made in one allocation: start-up reads some 400 values.
QString Key(const QString& section, const QString& entry) {
    QString key;
    key.reserve(section.size() + 1 + entry.size());
    key.append(section).append(u'/').append(entry);
    return key;
}

// A value QSettings read as a list (a comma outside quotes) is one string to us.
QString AsString(const QVariant& v) {
    // Rejoined with ',' so that a value such as 1,2 comes back as the text 1,2.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}
} // namespace

QSettings& ProfileSettings() {
    auto& s = Instance();
    if (!s) {
        // An unset or empty variable falls through to the per-user file.
        QByteArray path = qgetenv("LUMBREL_PROFILE");
        if (!path.isEmpty()) {
            s = std::make_unique<QSettings>(QString::fromLocal8Bit(path), QSettings::IniFormat);
        } else {
            s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Varnholt Software"),
                                            QStringLiteral("Lumbrel200"));
        }
    }
    return *s;
}

int GetProfileInt(const QString& section, const QString& entry, int fallback) {
    QVariant v = ProfileSettings().value(Key(section, entry));
    if (!v.isValid())
        return fallback;
    bool ok = false;
    // Surrounding spaces are allowed: " 12 " gives 12, while "12x" or "" gives the fallback.
    int value = AsString(v).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
    ProfileSettings().setValue(Key(section, entry), QString::number(value));
    return ProfileSettings().status() == QSettings::NoError;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& fallback) {
    QVariant v = ProfileSettings().value(Key(section, entry));
    if (!v.isValid())
        return fallback;
    return AsString(v);
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    ProfileSettings().setValue(Key(section, entry), value);
    return ProfileSettings().status() == QSettings::NoError;
}

bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& value) {
    QVariant v = ProfileSettings().value(Key(section, entry));
    // Only a value held as a byte array counts; a text value under the key gives false and leaves
    // `value` as it was.
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return false;
    value = v.toByteArray();
    return true;
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value) {
    ProfileSettings().setValue(Key(section, entry), value);
    return ProfileSettings().status() == QSettings::NoError;
}

void RemoveProfileEntry(const QString& section, const QString& entry) {
    // An empty entry removes the whole section, with every key under it.
    ProfileSettings().remove(entry.isEmpty() ? section : Key(section, entry));
}

QString ProfilePath() {
    return ProfileSettings().fileName();
}

void FlushProfile() {
    // Does nothing before first use, so flushing never creates the settings.
    if (Instance())
        Instance()->sync();
}

void ResetProfile() {
    FlushProfile();
    // The next ProfileSettings call builds a new object and reads the environment variable again.
    Instance().reset();
}
