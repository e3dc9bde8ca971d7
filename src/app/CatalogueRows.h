#pragma once

#include "calc/design_input.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace db
{
class Dataset;
}

namespace app
{

// The one path from catalogue rows to the engine's input, for the window and
// the command line alike.

// A catalogue number as the engine takes it: a null column and a text that is
// no number are empty; the engine reports an empty value through its error
// trap where a step uses it.
std::optional<double> catalogueNumber(const QVariant& value);

// The number in field of the set's current row; empty without such a field
// or a current row (a closed set included).
std::optional<double> catalogueNumber(const db::Dataset& set, const QString& field);

// The id of a catalogue set's current row; 0 when it has none (a closed set included).
qint64 currentId(const db::Dataset& set);

// The current core and material rows as the engine reads them.
calc::CoreRecord coreRecord(const db::Dataset& cores);
calc::MaterialRecord materialRecord(const db::Dataset& materials);

// Wire rows in the order the engine walks them: ascending CopperSquare, an
// empty cross-section first (as an empty value sorts first in a dataset), equal
// ones in the order given.
std::vector<calc::WireRow> wiresByCopperSquare(std::vector<calc::WireRow> wires);

// Every visible row of a wire set (CopperDiameter, CopperSquare) in that order.
std::vector<calc::WireRow> wireTable(const db::Dataset& wires);

} // namespace app
