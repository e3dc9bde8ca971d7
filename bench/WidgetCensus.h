#pragma once

// A shown window written down as plain Qt widgets (class, place, visibility, font, text and
// contents), and a bare window built again from that record with Qt's own classes only: no
// data, no bindings, no style of ours. The start-up benchmark uses the copy as the floor of
// the same widgets.

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QMainWindow;
class QWidget;

namespace census
{

struct Entry {
    int parent = -1; // index of the parent entry; -1 for a root (central widget, status bar)
    QString qtClass; // the nearest class of Qt's own ("QLineEdit", "QTableView"...)
    QString role;    // "central", "status", "menu", "action" (of the menu bar) or empty
    bool visible = true;
    QRect geometry;    // in the parent's coordinates
    QString font;      // QFont::toString() of a root, or of a widget whose font is not its parent's
    QString text;      // text, title or plain text, as the class shows it
    QStringList items; // combo box items, menu and tool bar actions, table titles then cells
    int rows = 0;      // table rows and columns
    int columns = 0;
    int current = -1;      // a combo box's current item
    bool icon = false;     // a button or action showing a picture
    bool checked = false;  // a button's
    bool editable = false; // a combo box's
    bool wordWrap = false; // a label's
    bool sizeGrip = false; // a status bar's
    int frame = 0;         // QFrame::frameStyle() of a frame
    QSize picture;         // a label's picture, empty when it has none
    QSize iconSize;        // a tool bar's
};

// The window's central widget, status bar, menus and tool bars; a widget whose parts Qt
// makes itself (views, combo boxes, tool bars) is written down with its contents only.
QVector<Entry> record(const QMainWindow& window);

bool save(const QVector<Entry>& entries, const QString& path);
QVector<Entry> load(const QString& path);

// A bare window of the recorded widgets, at the recorded size.
std::unique_ptr<QMainWindow> replay(const QVector<Entry>& entries);

// Every widget of the window and of its menus, Qt's own parts included, by nearest Qt class.
QMap<QString, int> countByClass(const QMainWindow& window);

} // namespace census
