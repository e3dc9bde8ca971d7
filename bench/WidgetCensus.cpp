#include "WidgetCensus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <cstring>

namespace census
{

namespace
{

// Rows of a view written down; a window's lists show far fewer.
inline constexpr int kMaxRecordedRows = 200;

const QMetaObject* qtMeta(const QObject& object)
{
    const QMetaObject* meta = object.metaObject();
    // Qt's classes are the ones without a namespace whose names start with Q.
    while (meta && (meta->className()[0] != 'Q' || std::strchr(meta->className(), ':')))
        meta = meta->superClass();
    return meta;
}

QString qtClassOf(const QObject& object)
{
    const QMetaObject* meta = qtMeta(object);
    return meta ? QString::fromLatin1(meta->className()) : QStringLiteral("QObject");
}

// Widgets that make their parts themselves: written down with their contents, not their
// children.
bool makesItsParts(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QToolBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget);
}

void recordContents(const QWidget& widget, Entry& entry)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        entry.text = label->text();
        entry.wordWrap = label->wordWrap();
        if (!label->pixmap().isNull())
            entry.picture = label->pixmap().size();
        else if (entry.text.isEmpty() && qstrcmp(widget.metaObject()->className(), "QLabel") != 0)
            entry.picture = widget.size(); // a label of ours that draws its own picture
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        entry.text = button->text();
        entry.icon = !button->icon().isNull();
        entry.checked = button->isChecked();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        entry.text = group->title();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        entry.text = edit->text();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
        entry.text = plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(&widget)) {
        entry.text = rich->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < combo->count(); ++i)
            entry.items << combo->itemText(i);
        entry.current = combo->currentIndex();
        entry.editable = combo->isEditable();
    } else if (const auto* bar = qobject_cast<const QToolBar*>(&widget)) {
        for (const QAction* action : bar->actions())
            if (!action->isSeparator()) {
                entry.items << action->text();
                entry.icon = entry.icon || !action->icon().isNull();
            }
        entry.iconSize = bar->iconSize();
    } else if (const auto* status = qobject_cast<const QStatusBar*>(&widget)) {
        entry.sizeGrip = status->isSizeGripEnabled();
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
        if (const QAbstractItemModel* model = view->model()) {
            entry.rows = qMin(model->rowCount(), kMaxRecordedRows);
            entry.columns = model->columnCount();
            for (int column = 0; column < entry.columns; ++column)
                entry.items << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < entry.rows; ++row)
                for (int column = 0; column < entry.columns; ++column)
                    entry.items << model->index(row, column).data().toString();
        }
    }
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        entry.frame = frame->frameStyle();
}

void add(QVector<Entry>& entries, const QWidget& widget, int parent, const QString& role)
{
    Entry entry;
    entry.parent = parent;
    entry.qtClass = qtClassOf(widget);
    entry.role = role;
    entry.visible = widget.isVisible();
    entry.geometry = widget.geometry();
    // The central widget's font is the window's, whatever the application's is.
    if (parent < 0 || widget.font() != widget.parentWidget()->font())
        entry.font = widget.font().toString();
    recordContents(widget, entry);
    entries << entry;
    const int index = int(entries.size()) - 1;
    if (!makesItsParts(widget))
        for (const QObject* child : widget.children()) {
            const auto* part = qobject_cast<const QWidget*>(child);
            if (part && !part->isWindow() && !part->objectName().startsWith(QLatin1String("qt_")))
                add(entries, *part, index, QString());
        }
}

} // namespace

QVector<Entry> record(const QMainWindow& window)
{
    QVector<Entry> entries;
    if (window.centralWidget())
        add(entries, *window.centralWidget(), -1, QStringLiteral("central"));
    for (const QAction* action : window.menuBar()->actions()) {
        Entry entry;
        entry.text = action->text();
        if (const QMenu* menu = action->menu()) {
            entry.role = QStringLiteral("menu");
            for (const QAction* item : menu->actions())
                entry.items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        } else {
            entry.role = QStringLiteral("action");
        }
        entries << entry;
    }
    if (const auto* status = window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        add(entries, *status, -1, QStringLiteral("status"));
    return entries;
}

QDataStream& operator<<(QDataStream& out, const Entry& e)
{
    return out << e.parent << e.qtClass << e.role << e.visible << e.geometry << e.font << e.text
               << e.items << e.rows << e.columns << e.current << e.icon << e.checked << e.editable
               << e.wordWrap << e.sizeGrip << e.frame << e.picture << e.iconSize;
}

QDataStream& operator>>(QDataStream& in, Entry& e)
{
    return in >> e.parent >> e.qtClass >> e.role >> e.visible >> e.geometry >> e.font >> e.text >>
           e.items >> e.rows >> e.columns >> e.current >> e.icon >> e.checked >> e.editable >>
           e.wordWrap >> e.sizeGrip >> e.frame >> e.picture >> e.iconSize;
}

bool save(const QVector<Entry>& entries, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << entries;
    return out.status() == QDataStream::Ok && file.flush();
}

QVector<Entry> load(const QString& path)
{
    QVector<Entry> entries;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        in >> entries;
        if (in.status() != QDataStream::Ok)
            entries.clear();
    }
    return entries;
}

namespace
{

QIcon anIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

// Gives `set` every cell of a recorded table: its items are the column titles, then the
// cells row by row.
template <typename Set> void forEachCell(const Entry& e, Set set)
{
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < e.columns; ++column)
            set(row, column, e.items.value(e.columns * (row + 1) + column));
}

QWidget* make(const Entry& e)
{
    const QString& c = e.qtClass;
    if (c == QLatin1String("QLabel")) {
        auto* label = new QLabel(e.text);
        label->setWordWrap(e.wordWrap);
        if (!e.picture.isEmpty()) {
            QPixmap picture(e.picture);
            picture.fill(Qt::white);
            label->setPixmap(picture);
        }
        return label;
    }
    if (c == QLatin1String("QPushButton") || c == QLatin1String("QToolButton") ||
        c == QLatin1String("QRadioButton") || c == QLatin1String("QCheckBox")) {
        QAbstractButton* button = nullptr;
        if (c == QLatin1String("QPushButton"))
            button = new QPushButton;
        else if (c == QLatin1String("QToolButton"))
            button = new QToolButton;
        else if (c == QLatin1String("QRadioButton"))
            button = new QRadioButton;
        else
            button = new QCheckBox;
        button->setText(e.text);
        if (e.icon)
            button->setIcon(anIcon());
        button->setCheckable(e.checked);
        button->setChecked(e.checked);
        return button;
    }
    if (c == QLatin1String("QGroupBox"))
        return new QGroupBox(e.text);
    if (c == QLatin1String("QLineEdit"))
        return new QLineEdit(e.text);
    if (c == QLatin1String("QPlainTextEdit"))
        return new QPlainTextEdit(e.text);
    if (c == QLatin1String("QTextEdit"))
        return new QTextEdit(e.text);
    if (c == QLatin1String("QComboBox")) {
        auto* combo = new QComboBox;
        combo->setEditable(e.editable);
        combo->addItems(e.items);
        combo->setCurrentIndex(e.current);
        return combo;
    }
    if (c == QLatin1String("QToolBar")) {
        auto* bar = new QToolBar;
        bar->setIconSize(e.iconSize);
        for (const QString& text : e.items)
            e.icon ? bar->addAction(anIcon(), text) : bar->addAction(text);
        return bar;
    }
    if (c == QLatin1String("QTableWidget")) {
        auto* table = new QTableWidget(e.rows, e.columns);
        table->setHorizontalHeaderLabels(e.items.mid(0, e.columns));
        forEachCell(e, [table](int row, int column, const QString& text) {
            table->setItem(row, column, new QTableWidgetItem(text));
        });
        return table;
    }
    if (c == QLatin1String("QTableView")) {
        auto* table = new QTableView;
        auto* model = new QStandardItemModel(e.rows, e.columns, table);
        model->setHorizontalHeaderLabels(e.items.mid(0, e.columns));
        forEachCell(e, [model](int row, int column, const QString& text) {
            model->setItem(row, column, new QStandardItem(text));
        });
        table->setModel(model);
        return table;
    }
    if (c == QLatin1String("QListView") || c == QLatin1String("QListWidget")) {
        auto* list = new QListWidget;
        list->addItems(e.items.mid(e.columns));
        return list;
    }
    if (c == QLatin1String("QFrame"))
        return new QFrame;
    return new QWidget;
}

} // namespace

std::unique_ptr<QMainWindow> replay(const QVector<Entry>& entries)
{
    auto window = std::make_unique<QMainWindow>();
    QVector<QWidget*> made(entries.size(), nullptr);
    QSize size;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.role == QLatin1String("menu")) {
            QMenu* menu = window->menuBar()->addMenu(e.text);
            for (const QString& item : e.items)
                item == QLatin1String("-") ? menu->addSeparator() : menu->addAction(item);
            continue;
        }
        if (e.role == QLatin1String("action")) {
            window->menuBar()->addAction(e.text);
            continue;
        }
        QWidget* widget = nullptr;
        if (e.role == QLatin1String("status")) {
            window->statusBar()->setSizeGripEnabled(e.sizeGrip);
            widget = window->statusBar();
        } else {
            widget = make(e);
        }
        made[i] = widget;
        if (auto* frame = qobject_cast<QFrame*>(widget); frame && e.frame != 0)
            frame->setFrameStyle(e.frame);
        if (!e.font.isEmpty()) {
            QFont font;
            font.fromString(e.font);
            (e.role == QLatin1String("central") ? window.get() : widget)->setFont(font);
        }
        if (e.role == QLatin1String("central")) {
            window->setCentralWidget(widget);
            size = e.geometry.size();
        } else if (e.parent >= 0 && made[e.parent] == window->statusBar()) {
            window->statusBar()->addWidget(widget);
            widget->setFixedWidth(e.geometry.width());
        } else if (e.parent >= 0 && made[e.parent]) {
            widget->setParent(made[e.parent]);
            widget->setGeometry(e.geometry);
        }
        if (e.role.isEmpty() || e.role == QLatin1String("status"))
            widget->setVisible(e.visible);
    }
    if (size.isValid())
        window->resize(size.width(), size.height() + window->menuBar()->sizeHint().height() +
                                         window->statusBar()->sizeHint().height());
    return window;
}

QMap<QString, int> countByClass(const QMainWindow& window)
{
    QMap<QString, int> counts;
    ++counts[qtClassOf(window)];
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets)
        ++counts[qtClassOf(*widget)];
    return counts;
}

} // namespace census
