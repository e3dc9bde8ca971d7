#pragma once

#include "controls/databound/LiveListQuestion.h"

#include <QDialog>

class QAction;
class QPushButton;
class QWidget;

namespace app
{
class TDModule;
class UserPrompts;
} // namespace app

namespace ui
{
class DataGrid;
class DataNavigator;
} // namespace ui

namespace store
{

// Lists the stored calculations other than the current one, to choose one to
// load or to delete calculations. The list is the data module's shared query.
class TfrmLoadCalc : public QDialog
{
    Q_OBJECT
public:
    TfrmLoadCalc(app::TDModule& dataModule, app::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TfrmLoadCalc() override;

    // In: the current calculation (left out of the list), 0 for none.
    // Out, after OK: the chosen calculation.
    int Calc_ID = 0;
    // false: choose a calculation to load; true: delete calculations.
    bool IsDelete = false;

    ui::DataGrid* grid = nullptr;
    ui::DataNavigator* navigator = nullptr;
    QWidget* pnButtons = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QAction* N1 = nullptr; // "Выход"

    void FormShow();
    void btnSaveClick();
    void cxGridDBTableView1DblClick();
    void N1Click();
    void FormClose();
    // Reads the list again (another user saved or deleted a calculation), keeping the
    // chosen row; done by itself on each change the data module announces.
    void refreshList() noexcept;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    app::TDModule& mData;
    app::UserPrompts& mPrompts;
    bool mShown = false;
    bool mListOpen = false;         // the shared query holds this dialog's list
    ui::LiveListQuestion mQuestion; // about the shared query's rows
};

} // namespace store
