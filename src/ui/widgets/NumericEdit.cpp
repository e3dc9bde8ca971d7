#include "ui/widgets/NumericEdit.h"

#include "ui/widgets/CalculatorPopup.h"
#include "app/NumberText.h"
#include "ui/widgets/NumericValidator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <cmath>

namespace ui
{

namespace
{

constexpr int kDropDownButtonWidthPx = 16;
constexpr int kMaxTextLength = 40;
// A handler that keeps changing the value it is told about would otherwise loop for ever.
constexpr int kMaxAnnounceRounds = 8;

bool opensCalculator(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4)
        return event->modifiers() == Qt::NoModifier;
    return event->key() == Qt::Key_Down &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

} // namespace

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new NumericValidator(this));
    setMaxLength(kMaxTextLength);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    m_dropDownButton = new QToolButton(this);
    m_dropDownButton->setObjectName(QStringLiteral("btnCalculator"));
    m_dropDownButton->setArrowType(Qt::DownArrow);
    m_dropDownButton->setAutoRaise(true);
    m_dropDownButton->setFocusPolicy(Qt::NoFocus);
    m_dropDownButton->setCursor(Qt::ArrowCursor);
    m_dropDownButton->setToolTip(QStringLiteral("Калькулятор"));
    m_dropDownButton->setAccessibleName(QStringLiteral("Калькулятор"));
    connect(m_dropDownButton, &QToolButton::clicked, this, &NumericEdit::showCalculator);
    setTextMargins(0, 0, kDropDownButtonWidthPx, 0);
}

void NumericEdit::setValue(double value)
{
    assign(std::isfinite(value) ? std::optional<double>(value) : std::nullopt);
}

void NumericEdit::setOptionalValue(std::optional<double> value)
{
    if (value)
        setValue(*value);
    else
        clear();
}

void NumericEdit::clear()
{
    assign(std::nullopt);
}

void NumericEdit::commit()
{
    const QString typed = text();
    if (typed == m_shownText)
        return; // untouched: keep the exact value rather than its 15-digit picture
    if (typed.isEmpty()) {
        assign(std::nullopt);
        return;
    }
    if (const std::optional<double> typedValue = app::parseNumber(typed))
        assign(typedValue);
    else
        showValue();
}

void NumericEdit::showCalculator()
{
    if (!isEnabled() || isReadOnly())
        return;
    commit();
    if (!m_calculator) {
        m_calculator = new CalculatorPopup(this);
        connect(m_calculator, &CalculatorPopup::accepted, this, &NumericEdit::setValue);
    }
    m_calculator->setLocale(locale());
    m_calculator->start(m_value.value_or(0.0));
    m_calculator->popUp(this);
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (opensCalculator(event)) {
        event->accept();
        showCalculator();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Commit before the base class passes Enter on to a dialog's default button.
        commit();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const QString sep = separator();
    if ((typed == QLatin1String(".") || typed == QLatin1String(",")) && typed != sep) {
        // Both keys mean the decimal separator; the field shows the locale's one.
        QKeyEvent localised(event->type(), event->key(), event->modifiers(), sep,
                            event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&localised);
        event->setAccepted(localised.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericEdit::focusOutEvent(QFocusEvent* event)
{
    // Our own pop-ups (the calculator, the context menu) do not end the editing.
    const QWidget* popup = QApplication::activePopupWidget();
    const bool ownPopup =
        event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == this;
    if (!ownPopup)
        commit();
    QLineEdit::focusOutEvent(event);
}

void NumericEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    int frame = 0;
    if (hasFrame()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    }
    m_dropDownButton->setGeometry(width() - frame - kDropDownButtonWidthPx, frame,
                                  kDropDownButtonWidthPx, height() - 2 * frame);
}

void NumericEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && text() == m_shownText)
        showValue();
    QLineEdit::changeEvent(event);
}

void NumericEdit::assign(std::optional<double> value)
{
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        announce();
}

void NumericEdit::showValue()
{
    m_shownText = m_value ? app::formatNumber(*m_value, separator()) : QString();
    if (text() != m_shownText)
        QLineEdit::setText(m_shownText);
}

void NumericEdit::announce()
{
    if (m_announcing) {
        m_changedWhileAnnouncing = true;
        return;
    }
    const QPointer<NumericEdit> alive(this);
    m_announcing = true;
    int round = 0;
    do {
        m_changedWhileAnnouncing = false;
        emit valueChanged(m_value);
        if (!alive)
            return;
    } while (m_changedWhileAnnouncing && ++round < kMaxAnnounceRounds);
    m_announcing = false;
}

QString NumericEdit::separator() const
{
    return locale().decimalPoint();
}

} // namespace ui
