#pragma once

#include "report/SheetSource.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace report
{

// The calculation sheet of one design: A4 pages with a running header and page numbers,
// laid out by QTextDocument from sheetHtml() and painted on a PDF writer or a printer, the
// waveforms drawn by WaveformFigures. Needs a QApplication (fonts, and the charts are
// graphics widgets).
class CalculationSheet
{
public:
    explicit CalculationSheet(SheetSource source);

    // Paints the sheet on `device` (made A4 without margins of its own). Returns the page
    // count, or 0 with *error set.
    int paint(QPagedPaintDevice& device, QString* error) const;
    // The sheet as a PDF document; empty with *error set on failure.
    QByteArray pdf(QString* error) const;
    // Writes the PDF to `path` whole or not at all; false with *error (Russian) on failure.
    bool writePdf(const QString& path, QString* error) const;

    const SheetSource& source() const { return mSource; }

private:
    SheetSource mSource;
};

} // namespace report
