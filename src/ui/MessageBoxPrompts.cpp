#include "ui/MessageBoxPrompts.h"

#include <QDialog>
#include <QMessageBox>

namespace ui
{

std::unique_ptr<QMessageBox> MessageBoxPrompts::makeBox(Box kind, const QString& text,
                                                        QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromUtf16(kMessageBoxTitle));
    box->setText(text);
    switch (kind) {
    case Box::Message:
        box->setIcon(QMessageBox::NoIcon);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Box::Error:
        box->setIcon(QMessageBox::Critical);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Box::Question:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
        break;
    }
    return box;
}

void MessageBoxPrompts::showMessage(const QString& text)
{
    makeBox(Box::Message, text, mParent)->exec();
}

void MessageBoxPrompts::showError(const QString& text)
{
    makeBox(Box::Error, text, mParent)->exec();
}

bool MessageBoxPrompts::askYesNo(const QString& text)
{
    return makeBox(Box::Question, text, mParent)->exec() == QMessageBox::Yes;
}

int MessageBoxPrompts::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace ui
