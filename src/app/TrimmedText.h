#pragma once

#include <QString>

namespace app
{

// The text without leading and trailing characters of codes 0 to 32 (blanks,
// tabs, line breaks, other control characters): how names and descriptions
// are stored.
QString trimmedText(const QString& text);

} // namespace app
