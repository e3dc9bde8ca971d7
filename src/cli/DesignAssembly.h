#pragma once

#include "calc/design_input.h"
#include "cli/Catalogue.h"
#include "cli/DesignSpec.h"

#include <QChar>

namespace cli
{

// The engine's input for a design file, built the way the window builds it from its
// controls: named core and material looked up in the catalogue, the wire table in
// ascending CopperSquare order (the file's own rows or the catalogue's), and the window's
// conventions applied (see applyWindowConventions). Throws InputError for an unknown name,
// db::DbError when the catalogue is needed and cannot be read.
calc::DesignInput assembleDesign(const DesignSpec& parsed, Catalogue& catalogue,
                                 QChar decimalSeparator);

// Everything of assembleDesign but the core, for a caller that supplies the cores itself.
calc::DesignInput assembleWithoutCore(const DesignSpec& parsed, Catalogue& catalogue,
                                      QChar decimalSeparator);

// What the window's edits do to typed values before Calculate reads them: efficiency above
// 100 becomes 100 and then a value not above 0 becomes 90; current density not above 0
// becomes 5 and then above 10 becomes 10. The supply edits show the shortest text of their
// values, which the supply-range message quotes.
void applyWindowConventions(calc::DesignInput& input, QChar decimalSeparator);

} // namespace cli
