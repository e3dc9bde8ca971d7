#pragma once

#include <QIcon>

namespace help
{

// Pictures of the help window's buttons, drawn in the palette's text colour.
enum class HelpIcon { PreviousPage, NextPage, ZoomOut, ZoomIn };

QIcon helpIcon(HelpIcon which, const QColor& colour);

} // namespace help
