#pragma once

#include "calc/design.h"

#include <QString>
#include <QStringList>

// Inputs of the reference design and its named variations, shared by the calculation tests.
namespace scenarios
{

// The reference design (testsupport::referenceDesign) changed as `name` says; every name used by
// the tests is known here (an unknown name aborts the test run through qFatal).
calc::DesignInput variant(const QString& name);

QString q(std::string_view text);
QStringList messages(const calc::DesignResult& result);

} // namespace scenarios
