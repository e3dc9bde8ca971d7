#pragma once

#include "help/ManualPdf.h"

#include <QByteArray>
#include <QString>

class QAction;

namespace app
{
class UserPrompts;
class WindowPrompts;
} // namespace app

namespace help
{

// Whether the PDF engine (linked into the program) can open `manual`; on failure *error
// (if given) receives the reason.
bool checkPdfEngine(QString* error, const QByteArray& manual = embeddedManual());

// The start-up check of the help command, run at every creation of the main window: when
// the engine cannot open the manual, `helpItem` is disabled for the rest of the run and
// "Ошибка :" followed by the reason is shown. Returns whether help is available.
bool checkHelpCommand(QAction& helpItem, app::UserPrompts& prompts,
                      const QByteArray& manual = embeddedManual());

// The help command: builds a fresh help window, runs it modally through `prompts` and
// destroys it when it closes.
void showHelp(app::WindowPrompts& prompts);

} // namespace help
