#include "CliTestSupport.h"

#include "ReferenceDesign.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace clitest
{

namespace
{
inline constexpr int kProcessTimeoutMs = 120000;
}

QJsonObject referenceDesign()
{
    return QJsonDocument::fromJson(R"({
        "supply": {"type": "DC", "min": 200, "nom": 290, "max": 350},
        "frequency_khz": 100, "efficiency_pct": 90, "current_density": 5,
        "sense_threshold_v": 1, "custom_wires": true, "primary_wire_mm": 0.3,
        "core": {"Le": 50, "Ae": 100, "An": 100, "WLength": 1.0},
        "material": {"Mu": 2000, "Bmmax": 0.3},
        "windings": [{"Unom": 12, "Inom": 2, "Udf": 0.8, "diameter": 0.5},
                     {"Unom": 14, "Inom": 0.02, "Udf": 0.8, "diameter": 0.2}]})")
        .object();
}

calc::DesignInput referenceInput()
{
    // The design file names no wires: the command line takes them from the catalogue.
    calc::DesignInput in = testsupport::referenceDesign();
    in.wires.clear();
    return in;
}

QByteArray toLine(const QJsonObject& design)
{
    return QJsonDocument(design).toJson(QJsonDocument::Compact);
}

void setSupply(QJsonObject& design, const QString& type, double min, double nom, double max)
{
    design[QStringLiteral("supply")] = QJsonObject{{QStringLiteral("type"), type},
                                                   {QStringLiteral("min"), min},
                                                   {QStringLiteral("nom"), nom},
                                                   {QStringLiteral("max"), max}};
}

void setSupply(calc::DesignInput& input, calc::SupplyKind kind, double min, double nom, double max)
{
    input.supplyKind = kind;
    input.powerMin = min;
    input.powerNom = nom;
    input.powerMax = max;
    // What the supply edits show for these values.
    input.powerMinText = QByteArray::number(min, 'g', 15).toStdString();
    input.powerMaxText = QByteArray::number(max, 'g', 15).toStdString();
}

void setWindingField(QJsonObject& design, int index, const QString& key, const QJsonValue& value)
{
    QJsonArray windings = design[QStringLiteral("windings")].toArray();
    QJsonObject winding = windings[index].toObject();
    if (value.isUndefined())
        winding.remove(key);
    else
        winding[key] = value;
    windings[index] = winding;
    design[QStringLiteral("windings")] = windings;
}

CliRun runCli(const QStringList& arguments, const QByteArray& input)
{
    return runCli(arguments, input, QProcessEnvironment::systemEnvironment());
}

CliRun runCli(const QStringList& arguments, const QByteArray& input,
              const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FLYBACK_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(kProcessTimeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kProcessTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run; // exit code -1: the test sees a crash or a hang as a failure
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QJsonObject jsonOf(const QByteArray& output)
{
    return QJsonDocument::fromJson(output).object();
}

} // namespace clitest
