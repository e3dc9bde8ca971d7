#pragma once

class QCoreApplication;

namespace ui
{

// Installs Qt's own Russian texts in `application`: the buttons of message boxes ("Да",
// "Нет"), the context menus of edits, the file and print dialogs. The program speaks Russian
// whatever the desktop's language, so the language is fixed rather than taken from the
// locale. Returns false, and leaves Qt's English texts, when the translation file is not in
// Qt's translations folder (Debian package qt6-translations-l10n).
bool installQtTranslations(QCoreApplication& application);

} // namespace ui
