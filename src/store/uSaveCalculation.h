#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app
{
class UserPrompts;
}

namespace store
{

// Asks for the name and the optional description of a calculation being
// saved as new. OK is refused while the name is blank.
class TfrmSaveCalculation : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSaveCalculation(app::UserPrompts& prompts, QWidget* parent = nullptr);

    QLineEdit* edtCalcName = nullptr;
    QPlainTextEdit* memComments = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // The entries with characters 0 to 32 removed at both ends.
    QString calcName() const;
    QString calcDescript() const;

public slots:
    void btnSaveClick();

private:
    app::UserPrompts& mPrompts;
};

} // namespace store
