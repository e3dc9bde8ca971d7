#include "store/uSaveCalculation.h"

#include "app/UserPrompts.h"
#include "store/CalculationStore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace store {

TfrmSaveCalculation::TfrmSaveCalculation(app::UserPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      mPrompts(prompts)
{
    setObjectName(QStringLiteral("frmSaveCalculation"));
    setFixedSize(439, 256);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(8, 8, 8, 8);
    fields->setVerticalSpacing(6);
    auto* nameLabel = new QLabel(QStringLiteral("Наименование рассчета"));
    edtCalcName = new QLineEdit;
    edtCalcName->setObjectName(QStringLiteral("edtCalcName"));
    edtCalcName->setAccessibleName(nameLabel->text());
    nameLabel->setBuddy(edtCalcName);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(edtCalcName, 0, 1);
    auto* commentLabel = new QLabel(QStringLiteral("Комментарий (не обязательно)"));
    memComments = new QPlainTextEdit;
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setAccessibleName(commentLabel->text());
    memComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComments->setTabChangesFocus(true);
    commentLabel->setBuddy(memComments);
    fields->addWidget(commentLabel, 1, 0, 1, 2);
    fields->addWidget(memComments, 2, 0, 1, 2);
    fields->setRowStretch(2, 1);
    layout->addLayout(fields, 1);

    auto* pnButtons = new QWidget;
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    pnButtons->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(pnButtons);
    buttons->setContentsMargins(8, 6, 8, 8);
    buttons->addStretch(1);
    btnSave = new QPushButton(QStringLiteral("OK"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addWidget(pnButtons);

    connect(btnSave, &QPushButton::clicked, this, &TfrmSaveCalculation::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmSaveCalculation::calcName() const
{
    return CalculationStore::trimmed(edtCalcName->text());
}

QString TfrmSaveCalculation::calcDescript() const
{
    return CalculationStore::trimmed(memComments->toPlainText());
}

void TfrmSaveCalculation::btnSaveClick()
{
    if (calcName().isEmpty()) {
        mPrompts.showMessage(QStringLiteral("Введите наименование рассчета"));
        edtCalcName->setFocus();
        return;
    }
    accept();
}

} // namespace store
