#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli
{

// Typed, path-aware reading of one JSON object of a design file. Every failure throws an
// InputError whose text starts with the full path of the field ("supply.min: ..."). Keys
// outside `allowedKeys` are refused, so a misspelt field is reported instead of ignored.
class JsonFields
{
public:
    JsonFields(const QJsonObject& object, const QString& path, const QStringList& allowedKeys);

    bool has(const QString& key) const; // present and not null
    QJsonValue value(const QString& key) const { return mObject.value(key); }
    QString pathOf(const QString& key) const;

    // A number: a JSON number or a string holding one as typed in the window ("0,3").
    double number(const QString& key) const;
    // As number(), but absent, null or "" give an empty value.
    std::optional<double> optionalNumber(const QString& key) const;
    bool boolean(const QString& key) const;
    QString string(const QString& key) const;
    // The value of a required key (throws when absent or null).
    QJsonValue required(const QString& key) const;

    // Reads `value` at `path` as a number; nullable values give an empty result for null, an
    // absent value or an empty string.
    static std::optional<double> numberAt(const QJsonValue& value, const QString& path,
                                          bool nullable);
    // "true", "the string \"abc\"", "an array"...: what a value is, for error texts.
    static QString describe(const QJsonValue& value);

private:
    QJsonObject mObject;
    QString mPath;
};

} // namespace cli
