#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

namespace db
{

// A set of rows held in memory with a current row (a static cursor): the rows
// are read when the set opens, and what the set writes itself shows at once.
// Subclasses say where rows come from and where writes go (a table, a query,
// nothing at all). Field names are matched without regard to case.
//
// Editing follows the usual dataset protocol: append() or edit() puts the set
// into Insert or Edit state with a buffer, setValue() fills the buffer, post()
// writes it, cancel() drops it. Moving the cursor while editing posts first.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(QObject* parent = nullptr);

    bool isOpen() const { return mState != State::Inactive; }
    State state() const { return mState; }
    void close();

    // Fields
    int fieldCount() const { return int(mFields.size()); }
    const QStringList& fieldNames() const { return mFields; }
    int fieldIndex(const QString& name) const; // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Cursor over the visible rows (after filter and sort)
    int recordCount() const { return int(mView.size()); }
    bool isEmpty() const { return mView.empty(); }
    int currentIndex() const { return mCurrent; } // 0-based, -1 when empty
    int recNo() const { return mCurrent + 1; }    // 1-based, 0 when empty
    bool eof() const { return mEof; }
    bool bof() const { return mBof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int index);
    // Makes current the first row whose field equals value exactly.
    bool locate(const QString& field, const QVariant& value);

    // Values of the current row (of the edit buffer while editing); a null
    // QVariant for an empty field or when there is no current row.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    QVariant valueAt(int index, int column) const; // any visible row
    bool isNull(const QString& field) const { return value(field).isNull(); }
    int asInt(const QString& field) const { return value(field).toInt(); }
    double asDouble(const QString& field) const { return value(field).toDouble(); }
    QString asString(const QString& field) const { return value(field).toString(); }

    // Editing
    void append();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();
    void remove(); // deletes the current row
    bool isEditing() const { return mState == State::Edit || mState == State::Insert; }

signals:
    void opened();
    void closed();
    // The set of visible rows changed (open, reload, insert, delete, filter, sort).
    void rowsReset();
    // Values of one visible row changed (posted edit).
    void rowChanged(int index);
    // The current row moved (also after rowsReset).
    void currentChanged();
    void stateChanged();
    void afterInsert(); // append() has put the set into Insert state
    void afterPost();
    void afterDelete();

protected:
    struct Row {
        qint64 key = 0; // storage identity (rowid); unused by sets without storage
        QVector<QVariant> values;
        qint64 serial = 0; // identity within this set, kept across re-sorting
    };

    // Storage hooks. insertRow/updateRow may rewrite the row with what storage
    // holds now (generated ids, defaults, type conversions).
    virtual void insertRow(Row& row) = 0;
    virtual void updateRow(Row& row) = 0;
    virtual void deleteRow(const Row& row) = 0;
    // Converts a value about to be stored in a field (types, text sizes).
    virtual QVariant coerce(int column, const QVariant& value) const;
    // Fills a new buffer (a detail sets its link field here).
    virtual void initNewRow(Row&) {}

    // For subclasses that load rows.
    void setContent(const QStringList& fields, std::vector<Row> rows);
    void setFilter(std::function<bool(const Row&)> filter);
    void setSortColumns(const QVector<QPair<int, bool>>& columns); // (column, descending)
    const std::vector<Row>& allRows() const { return mRows; }
    void ensureBrowse(); // posts a pending edit

private:
    // Recomputes the visible rows; the row with serial keep stays current if
    // visible, else the row at fallback (clamped).
    void rebuildView(qint64 keep, int fallback);
    Row& currentRow();
    const Row* currentRowOrNull() const;
    int requireField(const QString& field) const;
    void requireOpen() const;
    void setState(State state);

    QStringList mFields;
    std::vector<Row> mRows;    // every loaded row, in storage order
    std::vector<size_t> mView; // positions in mRows of the visible rows, in order
    std::function<bool(const Row&)> mFilter;
    QVector<QPair<int, bool>> mSort;
    int mCurrent = -1;
    bool mEof = true;
    bool mBof = true;
    State mState = State::Inactive;
    Row mBuffer;
    qint64 mNextSerial = 0;
};

} // namespace db
