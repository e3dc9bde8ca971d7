#include "cli/JsonFields.h"

#include "cli/InputError.h"
#include "app/NumberText.h"

#include <cmath>

namespace cli
{

namespace
{
inline constexpr int kQuotedTextLimit = 40; // characters of a bad string quoted in an error
}

JsonFields::JsonFields(const QJsonObject& object, const QString& path,
                       const QStringList& allowedKeys)
    : mObject(object), mPath(path)
{
    for (const QString& key : object.keys())
        if (!allowedKeys.contains(key))
            throw InputError(QStringLiteral("%1: unknown field").arg(pathOf(key)), pathOf(key));
}

bool JsonFields::has(const QString& key) const
{
    return mObject.contains(key) && !mObject.value(key).isNull();
}

QString JsonFields::pathOf(const QString& key) const
{
    return mPath.isEmpty() ? key : mPath + QLatin1Char('.') + key;
}

QJsonValue JsonFields::required(const QString& key) const
{
    if (!mObject.contains(key))
        throw InputError(QStringLiteral("%1: required field is missing").arg(pathOf(key)),
                         pathOf(key));
    const QJsonValue value = mObject.value(key);
    if (value.isNull())
        throw InputError(QStringLiteral("%1: required field is null").arg(pathOf(key)),
                         pathOf(key));
    return value;
}

double JsonFields::number(const QString& key) const
{
    return *numberAt(required(key), pathOf(key), false);
}

std::optional<double> JsonFields::optionalNumber(const QString& key) const
{
    return numberAt(mObject.value(key), pathOf(key), true);
}

bool JsonFields::boolean(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isBool())
        throw InputError(
            QStringLiteral("%1: expected true or false, got %2").arg(pathOf(key), describe(value)),
            pathOf(key));
    return value.toBool();
}

QString JsonFields::string(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isString())
        throw InputError(
            QStringLiteral("%1: expected a string, got %2").arg(pathOf(key), describe(value)),
            pathOf(key));
    return value.toString();
}

std::optional<double> JsonFields::numberAt(const QJsonValue& value, const QString& path,
                                           bool nullable)
{
    if (nullable && (value.isNull() || value.isUndefined() ||
                     (value.isString() && value.toString().trimmed().isEmpty())))
        return std::nullopt;
    if (value.isDouble()) {
        if (!std::isfinite(value.toDouble()))
            throw InputError(QStringLiteral("%1: number out of range").arg(path), path);
        return value.toDouble();
    }
    if (value.isString()) {
        if (const auto typed = app::parseNumber(value.toString().trimmed()))
            return typed;
        throw InputError(QStringLiteral("%1: %2 is not a number").arg(path, describe(value)), path);
    }
    throw InputError(QStringLiteral("%1: expected a number, got %2").arg(path, describe(value)),
                     path);
}

QString JsonFields::describe(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QStringLiteral("the number %1").arg(app::formatNumber(value.toDouble(), QStringLiteral(".")));
    case QJsonValue::String: {
        QString text = value.toString();
        if (text.size() > kQuotedTextLimit)
            text = text.left(kQuotedTextLimit) + QStringLiteral("...");
        for (QChar& c : text) // the error stays on one line
            if (c.unicode() < 0x20)
                c = u' ';
        return QStringLiteral("the string \"%1\"").arg(text);
    }
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace cli
