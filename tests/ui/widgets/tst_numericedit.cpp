#include "ui/widgets/CalculatorPopup.h"
#include "ui/widgets/NumericEdit.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

using ui::CalculatorPopup;
using ui::NumericEdit;

Q_DECLARE_METATYPE(std::optional<double>)

namespace
{

QLocale localeNamed(const QString& name)
{
    return name == QLatin1String("C") ? QLocale::c() : QLocale(QLocale::Russian, QLocale::Russia);
}

// Replaces the field's text by typing, as a user does, and presses Enter.
void retype(NumericEdit* edit, const QString& keys)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestNumericEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // A small form: a field before, the number edit, a field after.
    void init()
    {
        m_form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_form.get());
        m_before = new QLineEdit(m_form.get());
        m_edit = new NumericEdit(m_form.get());
        m_after = new QLineEdit(m_form.get());
        layout->addWidget(m_before);
        layout->addWidget(m_edit);
        layout->addWidget(m_after);
    }
    void cleanup() { m_form.reset(); }

    void shownText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("Russian fraction") << "ru" << 0.3 << "0,3";
        QTest::newRow("C fraction") << "C" << 0.3 << "0.3";
        QTest::newRow("Russian four digits") << "ru" << 1.252 << "1,252";
        QTest::newRow("integer") << "ru" << 100.0 << "100";
        QTest::newRow("tiny") << "ru" << 1e-7 << "1e-7";
        QTest::newRow("negative") << "ru" << -12.5 << "-12,5";
    }
    void shownText()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        m_edit->setLocale(localeNamed(locale));
        m_edit->setValue(value);
        QCOMPARE(m_edit->text(), text);
        QCOMPARE(m_edit->value(), std::optional(value));
    }

    void localeChangeReformats()
    {
        m_edit->setValue(2.5);
        m_edit->setLocale(QLocale::c());
        QCOMPARE(m_edit->text(), QStringLiteral("2.5"));
    }

    // Every row starts from the value 7.
    void typing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("point, Russian") << "ru"
                                        << "12.5" << std::optional(12.5) << "12,5";
        QTest::newRow("comma, Russian") << "ru"
                                        << "12,5" << std::optional(12.5) << "12,5";
        QTest::newRow("comma, C") << "C"
                                  << "12,5" << std::optional(12.5) << "12.5";
        QTest::newRow("leading minus") << "ru"
                                       << "-3" << std::optional(-3.0) << "-3";
        QTest::newRow("trailing zeros") << "ru"
                                        << "12,50" << std::optional(12.5) << "12,5";
        QTest::newRow("exponent") << "ru"
                                  << "1e-7" << std::optional(1e-7) << "1e-7";
        QTest::newRow("letters refused") << "ru"
                                         << "1a2b" << std::optional(12.0) << "12";
        QTest::newRow("second separator refused") << "ru"
                                                  << "1,2.3" << std::optional(1.23) << "1,23";
        QTest::newRow("inner minus refused") << "ru"
                                             << "12-3" << std::optional(123.0) << "123";
        QTest::newRow("blank refused") << "ru"
                                       << "4 5" << std::optional(45.0) << "45";
        QTest::newRow("empty is no value") << "ru"
                                           << "" << std::optional<double>() << "";
        QTest::newRow("minus alone keeps value") << "ru"
                                                 << "-" << std::optional(7.0) << "7";
        QTest::newRow("overflow keeps value") << "ru"
                                              << "1e999" << std::optional(7.0) << "7";
    }
    void typing()
    {
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        QFETCH(std::optional<double>, value);
        QFETCH(QString, text);
        m_edit->setLocale(localeNamed(locale));
        m_edit->setValue(7);
        retype(m_edit, keys);
        QCOMPARE(m_edit->value(), value);
        QCOMPARE(m_edit->hasValue(), value.has_value());
        QCOMPARE(m_edit->text(), text);
    }

    void typedSeparatorFollowsLocale()
    {
        QTest::keyClicks(m_edit, QStringLiteral("1.5"));
        QCOMPARE(m_edit->text(), QStringLiteral("1,5"));
        m_edit->setLocale(QLocale::c());
        m_edit->clear();
        QTest::keyClicks(m_edit, QStringLiteral("1,5"));
        QCOMPARE(m_edit->text(), QStringLiteral("1.5"));
    }

    void valueIsKeptExactly()
    {
        const double set = 0.1 + 0.2;
        m_edit->setValue(set);
        QCOMPARE(m_edit->text(), QStringLiteral("0,3"));
        m_edit->commit();
        QCOMPARE(m_edit->value(), std::optional(set)); // not re-read as 0.3

        retype(m_edit, QStringLiteral("0,12345678901234567"));
        QCOMPARE(m_edit->text(), QStringLiteral("0,123456789012346"));
        QCOMPARE(m_edit->value(), std::optional(0.12345678901234567));
        QTest::keyClick(m_edit, Qt::Key_Return);
        QCOMPARE(m_edit->value(), std::optional(0.12345678901234567));
    }

    void valueChangedOncePerChange()
    {
        QSignalSpy spy(m_edit, &NumericEdit::valueChanged);
        m_edit->setValue(5);
        m_edit->setValue(5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<std::optional<double>>(), std::optional(5.0));

        retype(m_edit, QStringLiteral("5,0")); // the same value typed anew
        QTest::keyClick(m_edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);

        QTest::keyClicks(m_edit, QStringLiteral("1")); // typing alone changes nothing yet
        QCOMPARE(spy.count(), 1);
        QTest::keyClick(m_edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(m_edit->value(), std::optional(51.0));

        m_edit->clear();
        m_edit->clear();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(0).value<std::optional<double>>(), std::optional<double>());

        m_edit->setValue(8);
        m_edit->setValue(std::nan("")); // not a number empties the field
        QCOMPARE(spy.count(), 5);
        QCOMPARE(m_edit->value(), std::nullopt);
        QCOMPARE(m_edit->text(), QString());
    }

    // The window keeps the efficiency within (0, 100] from a value-changed handler.
    void clampInsideHandlerSticks_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::newRow("above the bound") << "120" << 100.0;
        QTest::newRow("zero") << "0" << 90.0;
        QTest::newRow("negative") << "-5" << 90.0;
        QTest::newRow("within") << "85" << 85.0;
    }
    void clampInsideHandlerSticks()
    {
        QFETCH(QString, keys);
        QFETCH(double, value);
        m_edit->setValue(50);
        int depth = 0;
        int maxDepth = 0;
        connect(m_edit, &NumericEdit::valueChanged, this, [&] {
            maxDepth = std::max(maxDepth, ++depth);
            if (m_edit->valueOr(0) > 100)
                m_edit->setValue(100);
            if (!(m_edit->valueOr(0) > 0))
                m_edit->setValue(90);
            --depth;
        });
        std::optional<double> lastSeen;
        connect(m_edit, &NumericEdit::valueChanged, this,
                [&](std::optional<double> seen) { lastSeen = seen; });

        retype(m_edit, keys);
        QCOMPARE(m_edit->value(), std::optional(value));
        QCOMPARE(m_edit->text(), QString::number(value));
        QCOMPARE(lastSeen, std::optional(value)); // later listeners end on the clamped value
        QCOMPARE(maxDepth, 1);                    // no handler ran inside another
    }

    void focusAndAccessibility()
    {
        m_edit->setAccessibleName(QStringLiteral("КПД преобразователя, %"));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

        QToolButton* button = m_edit->dropDownButton();
        QCOMPARE(button->accessibleName(), QStringLiteral("Калькулятор"));
        QCOMPARE(button->toolTip(), QStringLiteral("Калькулятор"));
        QAccessibleInterface* editAccess = QAccessible::queryAccessibleInterface(m_edit);
        QCOMPARE(editAccess->text(QAccessible::Name), QStringLiteral("КПД преобразователя, %"));
        QVERIFY(button->isVisible());
        QVERIFY(button->geometry().right() < m_edit->width());

        m_before->setFocus();
        QTest::keyClick(m_before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_edit);
        QTest::keyClicks(m_edit, QStringLiteral("42"));
        QTest::keyClick(m_edit, Qt::Key_Tab); // leaving the field commits the text
        QCOMPARE(QApplication::focusWidget(), m_after);
        QCOMPARE(m_edit->value(), std::optional(42.0));
    }

    void calculatorOpens_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("button") << 0 << 0;
    }
    void calculatorOpens()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showForm();
        QTest::keyClicks(m_edit, QStringLiteral("12,5")); // opening commits what is typed
        if (key != 0)
            QTest::keyClick(m_edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(m_edit->dropDownButton(), Qt::LeftButton);
        CalculatorPopup* popup = m_edit->calculator();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->windowType(), Qt::Popup);
        QCOMPARE(popup->displayText(), QStringLiteral("12,5"));
        QCOMPARE(m_edit->value(), std::optional(12.5));
        QVERIFY(popup->geometry().top() >= m_edit->mapToGlobal(QPoint(0, m_edit->height())).y());
    }

    void calculatorTypedAndConfirmed()
    {
        CalculatorPopup* popup = openCalculatorOn(12.5);
        QVERIFY(popup && popup->isVisible());
        QSignalSpy spy(m_edit, &NumericEdit::valueChanged);
        QTest::keyClicks(popup, QStringLiteral("*2+1"));
        QCOMPARE(popup->displayText(), QStringLiteral("1"));
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(m_edit->value(), std::optional(26.0));
        QCOMPARE(m_edit->text(), QStringLiteral("26"));
        QCOMPARE(spy.count(), 1);
    }

    void calculatorButtons()
    {
        CalculatorPopup* popup = openCalculatorOn(std::nullopt);
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->displayText(), QStringLiteral("0"));
        QCOMPARE(popup->findChild<QPushButton*>("btnSeparator")->text(), QStringLiteral(","));
        for (const char* name :
             {"btnDigit7", "btnSeparator", "btnDigit5", "btnMultiply", "btnDigit2", "btnEquals"})
            QTest::mouseClick(popup->findChild<QPushButton*>(name), Qt::LeftButton);
        QCOMPARE(popup->displayText(), QStringLiteral("15"));
        QTest::mouseClick(popup->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QVERIFY(!popup->isVisible());
        QCOMPARE(m_edit->value(), std::optional(15.0));
    }

    void calculatorEscapeChangesNothing()
    {
        CalculatorPopup* popup = openCalculatorOn(3);
        QVERIFY(popup && popup->isVisible());
        QSignalSpy spy(m_edit, &NumericEdit::valueChanged);
        QTest::keyClicks(popup, QStringLiteral("+4"));
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(m_edit->value(), std::optional(3.0));
        QCOMPARE(spy.count(), 0);
    }

    void calculatorDivisionByZero()
    {
        CalculatorPopup* popup = openCalculatorOn(3);
        QVERIFY(popup && popup->isVisible());
        QSignalSpy spy(m_edit, &NumericEdit::valueChanged);
        QTest::keyClicks(popup, QStringLiteral("/0"));
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(popup->isVisible()); // the error stays in sight
        QCOMPARE(popup->displayText(), QStringLiteral("Ошибка"));
        QCOMPARE(m_edit->value(), std::optional(3.0));
        QCOMPARE(spy.count(), 0);
    }

    void calculatorFollowsEditLocale()
    {
        m_edit->setLocale(QLocale::c());
        CalculatorPopup* popup = openCalculatorOn(2.5);
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->displayText(), QStringLiteral("2.5"));
        QCOMPARE(popup->findChild<QPushButton*>("btnSeparator")->text(), QStringLiteral("."));
    }

    void readOnlyEditOpensNoCalculator()
    {
        m_edit->setReadOnly(true);
        showForm();
        QTest::keyClick(m_edit, Qt::Key_F4);
        QVERIFY(!m_edit->calculator() || !m_edit->calculator()->isVisible());
    }

private:
    void showForm()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_edit->setFocus();
    }

    // The drop-down, opened on `value` in the shown form; nullptr when it did not open.
    CalculatorPopup* openCalculatorOn(std::optional<double> value)
    {
        m_edit->setOptionalValue(value);
        showForm();
        m_edit->showCalculator();
        return m_edit->calculator();
    }

    std::unique_ptr<QWidget> m_form;
    QLineEdit* m_before = nullptr;
    NumericEdit* m_edit = nullptr;
    QLineEdit* m_after = nullptr;
};

QTEST_MAIN(TestNumericEdit)
#include "tst_numericedit.moc"
