#pragma once

// The main window's controls as a test reaches them: by object name, as a
// user's tools and a screen reader see them. Header only; the test links ui.

#include "app/db/MemTable.h"
#include "controls/databound/DataGrid.h"
#include "controls/widgets/NumericEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <optional>

namespace testsupport
{

// The window's control of that name and type; aborts the test run when there
// is none, which is a fault of the window rather than a failed check.
template <typename Control> Control* control(const QObject& window, const QString& name)
{
    Control* found = window.findChild<Control*>(name);
    if (!found)
        qFatal("The main window has no control named %s", qPrintable(name));
    return found;
}

inline ui::NumericEdit* numericEdit(const QObject& window, const QString& name)
{
    return control<ui::NumericEdit>(window, name);
}

inline QComboBox* powerType(const QObject& window)
{
    return control<QComboBox>(window, QStringLiteral("cbPowerType"));
}

inline QCheckBox* customWires(const QObject& window)
{
    return control<QCheckBox>(window, QStringLiteral("cbCustomWires"));
}

// The result list.
inline QTableWidget* resultList(const QObject& window)
{
    return control<QTableWidget>(window, QStringLiteral("ListView"));
}

// The message pane.
inline QPlainTextEdit* messagePane(const QObject& window)
{
    return control<QPlainTextEdit>(window, QStringLiteral("memOut"));
}

// Status bar panel index: 0 the caption, 1 the calculation's name, 2 its description.
inline QLabel* statusPanel(const QObject& window, int index)
{
    return control<QLabel>(window, QStringLiteral("stBarPanel%1").arg(index));
}

inline ui::DataGrid* dataGrid(const QObject& window, const QString& name)
{
    return control<ui::DataGrid>(window, name);
}

// One row of the secondary-winding table as typed; an empty cell stays empty.
struct WindingEntry {
    std::optional<double> Unom, Inom, Udf, diameter;
};

// The inputs of the worked example typed into the window, with the supply and the wire
// choice given: 100 kHz, 90 %, 5 A/mm², 1 V, primary wire 0.3 mm.
inline void enterInputs(const QObject& window, bool ac, double min, double nom, double max,
                        bool enteredDiameters)
{
    powerType(window)->setCurrentIndex(ac ? 1 : 0);
    numericEdit(window, QStringLiteral("edtPowerMin"))->setValue(min);
    numericEdit(window, QStringLiteral("edtPowerNom"))->setValue(nom);
    numericEdit(window, QStringLiteral("edtPowerMax"))->setValue(max);
    numericEdit(window, QStringLiteral("edtConversionFrequency"))->setValue(100);
    numericEdit(window, QStringLiteral("edtKPD"))->setValue(90);
    numericEdit(window, QStringLiteral("edtCurrentDensity"))->setValue(5);
    numericEdit(window, QStringLiteral("edtCurrentSensorThresholdVoltage"))->setValue(1);
    customWires(window)->setChecked(enteredDiameters);
    numericEdit(window, QStringLiteral("edtPrimaryWindingWireDiameter"))->setValue(0.3);
}

// Replaces the rows of the secondary-winding table with `rows`.
inline void replaceWindings(db::MemTable& windings, const QList<WindingEntry>& rows)
{
    while (!windings.isEmpty()) {
        windings.first();
        windings.remove();
    }
    const auto cell = [](const std::optional<double>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    for (const WindingEntry& row : rows) {
        windings.append();
        windings.edit();
        windings.setValue(QStringLiteral("Unom"), cell(row.Unom));
        windings.setValue(QStringLiteral("Inom"), cell(row.Inom));
        windings.setValue(QStringLiteral("Udf"), cell(row.Udf));
        windings.setValue(QStringLiteral("diameter"), cell(row.diameter));
        windings.post();
    }
}

// The worked example typed into the window (the material is chosen by the caller):
// DC 200/290/350 V, the wire table, windings 12 V 2 A and 14 V 0.02 A with 0.8 V diodes.
inline void enterWorkedExample(const QObject& window, db::MemTable& windings)
{
    enterInputs(window, false, 200, 290, 350, false);
    replaceWindings(windings, {{12, 2, 0.8, {}}, {14, 0.02, 0.8, {}}});
}

} // namespace testsupport
