#pragma once

#include "app/db/Dataset.h"

namespace db
{

// A table that lives only in memory: typed fields, no storage behind it.
// Closing drops the rows; opening starts empty.
class MemTable : public Dataset
{
    Q_OBJECT
public:
    enum class FieldType { Integer, Double, String };
    struct FieldDef {
        QString name;
        FieldType type = FieldType::Double;
        int size = 0; // maximum length of a String field; 0 for no limit
    };

    explicit MemTable(QObject* parent = nullptr);

    void setFieldDefs(const QVector<FieldDef>& defs);
    const QVector<FieldDef>& fieldDefs() const { return mDefs; }
    void open();

    // The value as field would hold it (see coerce); throws DbError for a
    // value the field cannot take, so that values can be checked before any
    // of them is written.
    QVariant converted(const QString& field, const QVariant& value) const;

protected:
    void insertRow(Row&) override {}
    void updateRow(Row&) override {}
    void deleteRow(const Row&) override {}
    // Values are converted to the field's type; text that is no number is an
    // error, a String is cut to its size.
    QVariant coerce(int column, const QVariant& value) const override;

private:
    QVector<FieldDef> mDefs;
};

} // namespace db
