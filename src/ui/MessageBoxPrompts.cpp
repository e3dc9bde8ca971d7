#include "ui/MessageBoxPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace ui {

namespace {
QString title()
{
    return QApplication::applicationDisplayName();
}
} // namespace

void MessageBoxPrompts::showMessage(const QString& text)
{
    QMessageBox::information(mParent, title(), text);
}

void MessageBoxPrompts::showError(const QString& text)
{
    QMessageBox::critical(mParent, title(), text);
}

bool MessageBoxPrompts::askYesNo(const QString& text)
{
    return QMessageBox::question(mParent, title(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int MessageBoxPrompts::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace ui
