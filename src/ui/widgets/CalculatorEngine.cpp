#include "ui/widgets/CalculatorEngine.h"

#include "app/NumberText.h"

#include <cmath>

namespace ui
{

namespace
{

// Longest entry: keeps a run of leading zeros ("0,000…") from growing without end.
constexpr qsizetype kMaxEntryLength = 24;

// Digits after the leading zeros: "0,0120" has three.
int significantDigitCount(const QString& entry)
{
    int count = 0;
    for (QChar c : entry) {
        if (c.isDigit() && (count > 0 || c != u'0'))
            ++count;
    }
    return count;
}

} // namespace

QString CalculatorEngine::errorText()
{
    return QStringLiteral("Ошибка");
}

void CalculatorEngine::setValue(double value)
{
    clear();
    m_shown = std::isfinite(value) ? value : 0.0;
}

void CalculatorEngine::inputDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (m_error)
        clear();
    m_operationJustEntered = false;
    if (m_entry == QLatin1String("0")) {
        m_entry.clear();
    } else if (significantDigitCount(m_entry) >= app::kShownSignificantDigits ||
               m_entry.size() >= kMaxEntryLength) {
        return;
    }
    m_entry.append(QChar(u'0' + digit));
}

void CalculatorEngine::inputSeparator()
{
    if (m_error)
        clear();
    m_operationJustEntered = false;
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0");
    if (!m_entry.contains(QLatin1Char('.')))
        m_entry.append(QLatin1Char('.'));
}

void CalculatorEngine::inputOperation(Operation operation)
{
    if (m_error)
        return;
    if (m_operationJustEntered) {
        m_pending = operation; // a second operator key corrects the first
        return;
    }
    const double operand = currentValue();
    m_entry.clear();
    if (m_pending) {
        if (!apply(operand))
            return;
    } else {
        m_shown = operand;
    }
    m_accumulator = m_shown;
    m_pending = operation;
    m_operationJustEntered = true;
}

void CalculatorEngine::evaluate()
{
    if (m_error)
        return;
    const double operand = currentValue();
    m_entry.clear();
    m_operationJustEntered = false;
    if (!m_pending) {
        m_shown = operand;
        return;
    }
    apply(operand);
    m_pending.reset();
}

void CalculatorEngine::clear()
{
    *this = CalculatorEngine();
}

void CalculatorEngine::backspace()
{
    if (m_error) {
        clear();
        return;
    }
    if (m_entry.isEmpty())
        return; // a result is not edited digit by digit
    m_entry.chop(1);
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0");
}

bool CalculatorEngine::pressKey(QChar key)
{
    if (key.isDigit() && key.unicode() < 128) {
        inputDigit(key.digitValue());
        return true;
    }
    switch (key.unicode()) {
    case u'.':
    case u',':
        inputSeparator();
        return true;
    case u'+':
        inputOperation(Operation::Add);
        return true;
    case u'-':
    case u'\u2212': // −
        inputOperation(Operation::Subtract);
        return true;
    case u'*':
    case u'\u00D7': // ×
        inputOperation(Operation::Multiply);
        return true;
    case u'/':
    case u'\u00F7': // ÷
        inputOperation(Operation::Divide);
        return true;
    case u'=':
        evaluate();
        return true;
    case u'C':
    case u'c':
        clear();
        return true;
    case u'\b':
    case u'\u2190': // ←
        backspace();
        return true;
    default:
        return false;
    }
}

std::optional<double> CalculatorEngine::result()
{
    evaluate();
    if (m_error)
        return std::nullopt;
    return m_shown;
}

QString CalculatorEngine::displayText(const QString& decimalSeparator) const
{
    if (m_error)
        return errorText();
    if (!m_entry.isEmpty()) {
        QString text = m_entry;
        return text.replace(QLatin1Char('.'), decimalSeparator);
    }
    return app::formatNumber(m_shown, decimalSeparator);
}

double CalculatorEngine::currentValue() const
{
    if (m_entry.isEmpty())
        return m_shown;
    return app::parseNumber(m_entry).value_or(0.0);
}

bool CalculatorEngine::apply(double operand)
{
    double value = 0.0;
    switch (*m_pending) {
    case Operation::Add:
        value = m_accumulator + operand;
        break;
    case Operation::Subtract:
        value = m_accumulator - operand;
        break;
    case Operation::Multiply:
        value = m_accumulator * operand;
        break;
    case Operation::Divide:
        if (operand == 0.0) {
            fail();
            return false;
        }
        value = m_accumulator / operand;
        break;
    }
    if (!std::isfinite(value)) {
        fail();
        return false;
    }
    m_shown = app::roundToShownDigits(value);
    return true;
}

void CalculatorEngine::fail()
{
    clear();
    m_error = true;
}

} // namespace ui
