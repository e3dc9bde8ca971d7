#pragma once

#include "calc/design_result.h"

#include <QChar>
#include <QJsonObject>
#include <QString>

#include <cstddef>

namespace cli
{

// The computed columns of one secondary winding as the window's grid shows them.
struct WindingTexts {
    QString rounds;
    QString wire;
    QString Vreverse;
    QString Idn;
    QString Icap;
};
WindingTexts windingTexts(const calc::WindingResult& winding, QChar decimalSeparator);

// "completed", "stopped" or "failed".
QString outcomeName(calc::DesignOutcome outcome);

// A design result as JSON: {"outcome", "messages": [...], "rows": [{"header", "value"}...],
// "windings": [{"id", "rounds", "wire", "Vreverse", "Idn", "Icap"}...]}. windingCount is the
// number of windings of the design: those the run did not reach have null columns.
QJsonObject designResultJson(const calc::DesignResult& result, std::size_t windingCount,
                             QChar decimalSeparator);

// The same as aligned text tables for a terminal.
QString designResultText(const calc::DesignResult& result, std::size_t windingCount,
                         QChar decimalSeparator);

} // namespace cli
