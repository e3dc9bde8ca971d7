#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace pdftest
{

namespace
{

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString rawText(const QString& pdfPath)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                QStringLiteral("-")});
}

} // namespace

QString flat(const QString& text)
{
    return text.simplified();
}

QString text(const QString& pdfPath)
{
    return flat(rawText(pdfPath));
}

QStringList pages(const QString& pdfPath)
{
    QStringList pages = rawText(pdfPath).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    for (QString& page : pages)
        page = flat(page);
    return pages;
}

int pageCount(const QString& pdfPath)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdfPath});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

bool save(const QByteArray& pdf, const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

} // namespace pdftest
