#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace cli
{

// The text a number edit or a grid cell of the window shows for a value: the shortest
// general form with at most 15 significant digits, the given decimal separator, no group
// separators, no "-0", an unpadded exponent ("1e-7"). The window quotes these texts in the
// message about a too wide supply range, so the command line must write them the same way.
QString shownNumber(double value, QChar decimalSeparator);

// A number typed as text, the way the window's edits accept it: an optional leading minus,
// digits with '.' or ',' as the decimal separator, an optional exponent. nullopt for
// anything else, including an empty text and values outside the range of a double.
std::optional<double> parseTypedNumber(const QString& text);

} // namespace cli
