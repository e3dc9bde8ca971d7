#include "ui/uMain.h"

#include "app/UserPrompts.h"
#include "app/uDataModule.h"

namespace ui {

TfrmMain::TfrmMain(app::TDModule& dataModule, app::UserPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), mData(dataModule), mPrompts(prompts)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Программа расчета трансформатора обратноходового "
                                  "преобразователя (flyback) в режиме DCM (версия 1.0)"));
    resize(1022, 669);
}

} // namespace ui
