#include "ui/databound/FieldText.h"

#include "app/NumberText.h"

#include <QLocale>

#include <cmath>

namespace ui
{

bool isNumericValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString fieldText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isNumericValue(value)) {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return app::formatNumber(number, QLocale().decimalPoint());
    }
    return value.toString();
}

} // namespace ui
