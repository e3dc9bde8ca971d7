#pragma once

#include "calc/design_input.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

// Shared by the command-line tests: the worked design as a file and as the engine input the
// window builds from it, and a runner for the built flyback-cli.
namespace clitest
{

// DC 200 / 290 / 350 V, 100 kHz, 90 %, 5 A/mm², 1 V, entered diameters (primary 0.3 mm),
// core Le 50 mm, Ae = An = 100 mm², WLength 1 cm, material Mu 2000, Bmmax 0.3 T, windings
// (12 V, 2 A, 0.8 V, 0.5 mm) and (14 V, 0.02 A, 0.8 V, 0.2 mm).
QJsonObject referenceDesign();
calc::DesignInput referenceInput();

QByteArray toLine(const QJsonObject& design); // compact, no line break
void setSupply(QJsonObject& design, const QString& type, double min, double nom, double max);
void setSupply(calc::DesignInput& input, calc::SupplyKind kind, double min, double nom, double max);
// Sets (or, for an undefined value, removes) one field of winding `index`.
void setWindingField(QJsonObject& design, int index, const QString& key, const QJsonValue& value);

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built flyback-cli with `arguments`, feeding `input` to its standard input.
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});
QJsonObject jsonOf(const QByteArray& output); // QFAIL-free: empty object for bad output

} // namespace clitest
