#include "controls/widgets/ErrorReport.h"

#include "app/UserPrompts.h"

#include <QString>

namespace ui
{

void reportError(app::UserPrompts& prompts, const std::exception& error)
{
    prompts.showError(QString::fromUtf8(error.what()));
}

} // namespace ui
