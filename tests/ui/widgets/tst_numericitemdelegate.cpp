#include "ui/widgets/CalculatorPopup.h"
#include "ui/widgets/NumericEdit.h"
#include "ui/widgets/NumericItemDelegate.h"

#include <QLocale>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

using ui::NumericEdit;
using ui::NumericItemDelegate;

class TestNumericItemDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // A column of windings: 12.5, then a row never filled in.
    void init()
    {
        m_model = std::make_unique<QStandardItemModel>(2, 1);
        m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral("U ном., В"));
        m_model->setData(m_model->index(0, 0), 12.5);
        m_view = std::make_unique<QTableView>();
        m_view->setModel(m_model.get());
        m_delegate = new NumericItemDelegate(m_view.get());
        m_view->setItemDelegate(m_delegate);
    }
    void cleanup()
    {
        m_view.reset();
        m_model.reset();
    }

    void displayText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("double, Russian") << QVariant(0.3) << "ru"
                                         << "0,3";
        QTest::newRow("double, C") << QVariant(0.3) << "C"
                                   << "0.3";
        QTest::newRow("binary noise hidden") << QVariant(0.1 + 0.2) << "ru"
                                             << "0,3";
        QTest::newRow("integer") << QVariant(3) << "ru"
                                 << "3";
        QTest::newRow("large integer without groups") << QVariant(1234567) << "ru"
                                                      << "1234567";
        QTest::newRow("null double") << QVariant(QMetaType::fromType<double>()) << "ru"
                                     << "";
        QTest::newRow("invalid") << QVariant() << "ru"
                                 << "";
        QTest::newRow("text left alone") << QVariant(QStringLiteral("0,5x2")) << "ru"
                                         << "0,5x2";
    }
    void displayText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        const QLocale shown = locale == QLatin1String("C") ? QLocale::c() : QLocale();
        QCOMPARE(m_delegate->displayText(value, shown), text);
    }

    void editorRoundTrip()
    {
        const QModelIndex filled = m_model->index(0, 0);
        const QModelIndex empty = m_model->index(1, 0);
        // A delegate of no view: the calls below are the view's part.
        NumericItemDelegate delegate;
        std::unique_ptr<QWidget> widget(
            delegate.createEditor(nullptr, QStyleOptionViewItem(), filled));
        auto* editor = qobject_cast<NumericEdit*>(widget.get());
        QVERIFY(editor);
        QCOMPARE(editor->accessibleName(), QStringLiteral("U ном., В"));

        delegate.setEditorData(editor, filled);
        QCOMPARE(editor->text(), QStringLiteral("12,5"));
        delegate.setEditorData(editor, empty);
        QVERIFY(!editor->hasValue());

        // Text still being typed is taken when the cell is written.
        QTest::keyClicks(editor, QStringLiteral("3.75"));
        delegate.setModelData(editor, m_model.get(), empty);
        QCOMPARE(m_model->data(empty).typeId(), QMetaType::Double);
        QCOMPARE(m_model->data(empty).toDouble(), 3.75);

        editor->clear();
        delegate.setModelData(editor, m_model.get(), filled);
        QVERIFY(m_model->data(filled).isNull());
    }

    void editingInTheView()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        const QModelIndex index = m_model->index(1, 0);
        m_view->setCurrentIndex(index);
        m_view->edit(index);
        auto* editor = m_view->viewport()->findChild<NumericEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7,5"));
        const QPointer<NumericEdit> open(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m_model->data(index).toDouble(), 7.5);
        QTRY_VERIFY(open.isNull()); // Enter also ends the editing
    }

    // The calculator's result reaches the cell at once, and opening it keeps the editor open.
    void calculatorInTheView()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        const QModelIndex index = m_model->index(0, 0);
        m_view->setCurrentIndex(index);
        m_view->edit(index);
        auto* editor = m_view->viewport()->findChild<NumericEdit*>();
        QVERIFY(editor);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F4);
        ui::CalculatorPopup* popup = editor->calculator();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(m_view->viewport()->findChild<NumericEdit*>(), editor);
        QTest::keyClicks(popup, QStringLiteral("*2"));
        QTest::keyClick(popup, Qt::Key_Enter);
        QCOMPARE(m_model->data(index).toDouble(), 25.0);
        QCOMPARE(m_view->viewport()->findChild<NumericEdit*>(), editor);
    }

private:
    NumericItemDelegate* m_delegate = nullptr; // owned by the view
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QTableView> m_view;
};

QTEST_MAIN(TestNumericItemDelegate)
#include "tst_numericitemdelegate.moc"
