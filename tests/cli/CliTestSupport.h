#pragma once

#include "calc/design_input.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

// Shared by the command-line tests: the worked design as a file and as the engine input the
// window builds from it, and a runner for the built flyback-cli.
namespace clitest
{

// The reference design (testsupport::referenceDesign) as a design file, and the engine
// input the window builds from that file: the reference design without its wire table.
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
// The same in the given environment instead of this process's.
CliRun runCli(const QStringList& arguments, const QByteArray& input,
              const QProcessEnvironment& environment);
QJsonObject jsonOf(const QByteArray& output); // QFAIL-free: empty object for bad output

} // namespace clitest
