#include "help/HelpCommand.h"

#include "app/WindowPrompts.h"
#include "help/uHelp.h"

#include <QAction>
#include <QPdfDocument>

namespace help
{

bool checkPdfEngine(QString* error, const QByteArray& manual)
{
    QPdfDocument document;
    const QString reason = loadPdf(document, manual);
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool checkHelpCommand(QAction& helpItem, app::UserPrompts& prompts, const QByteArray& manual)
{
    QString reason;
    if (checkPdfEngine(&reason, manual))
        return true;
    helpItem.setEnabled(false);
    prompts.showError(QStringLiteral("Ошибка :") + reason);
    return false;
}

void showHelp(app::WindowPrompts& prompts)
{
    TfrmHelp window(prompts);
    prompts.runDialog(window);
}

} // namespace help
