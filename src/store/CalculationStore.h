#pragma once

#include "store/AnalysisInputStore.h"
#include "store/InputColumns.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <stdexcept>

namespace app
{
class TDModule;
}

namespace store
{

// The design inputs as stored: numbers exactly as the controls hold them, an
// empty control as 0.
struct StoredInputs {
    int powerType = 0; // selected entry of the supply type list: 0 DC, 1 AC
    // Indexed by InputColumn, in the order of kInputColumnNames.
    std::array<double, kInputColumnCount> values{};

    static const QStringList& columns(); // the twelve column names, in order
};

// One row of the secondary-winding table: values by field name
// (id, Unom, Inom, Udf, diameter, rounds, wire, Vreverse, Idn, Icap, Voutput);
// a null QVariant is an empty field.
struct StoredWinding {
    QVector<QVariant> values; // in the order of fields()
    static const QStringList& fields();
};

struct StoredResult {
    QString header;
    QString value;
};

// Everything a calculation keeps.
struct StoredCalculation {
    int coreId = 0;
    int coreTypeId = 0; // read back on load only
    QString name;
    QString description;
    StoredInputs inputs;
    QVector<StoredWinding> windings;
    QVector<StoredResult> results;
    // The design analysis's inputs; empty when none are stored (a calculation
    // saved before the analysis existed, or a file without their table).
    std::optional<StoredAnalysisInputs> analysis;
    // The calculation's revision when it was read (load only); empty when the database
    // keeps no revisions.
    std::optional<qint64> revision;
};

// The calculation to load or overwrite is not in the store (deleted, or its
// core deleted, by this or another running copy).
class CalculationMissing : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The calculation to overwrite was saved by someone else since the revision the caller
// expected: nothing is written. revision() is the one stored now; a save that expects it
// overwrites.
class CalculationChanged : public std::runtime_error
{
public:
    explicit CalculationChanged(qint64 revision)
        : std::runtime_error("calculation changed by another user"), mRevision(revision)
    {
    }
    qint64 revision() const { return mRevision; }

private:
    qint64 mRevision;
};

// A stored calculation that cannot be loaded as it stands: its input row is
// missing, or a stored input is no number. what() is the user's message.
class CalculationDamaged : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Saving and loading calculations through the data module's connection and
// shared query. Errors of the engine are thrown as db::DbError.
class CalculationStore
{
public:
    explicit CalculationStore(app::TDModule& dataModule) : mData(dataModule) {}

    struct Saved {
        int id = 0;
        QString name;                   // the stored name (for an overwrite, the one saved first)
        std::optional<qint64> revision; // the revision written; empty when none are kept
    };

    // Writes state in one transaction. calcId 0 creates a calculation named
    // name with description; any other id overwrites that calculation,
    // keeping its name and description. On any failure nothing is written.
    // Throws CalculationMissing when calcId names no stored calculation, and
    // CalculationChanged when expectedRevision is given and the stored revision
    // is another (checked and written in the same transaction, the calculation's
    // revision locked, so two savers never both pass the check).
    Saved save(int calcId, const QString& name, const QString& description,
               const StoredCalculation& state, std::optional<qint64> expectedRevision = {});

    // Reads everything a calculation holds in one read transaction (a copy
    // saving it at the same moment is seen before or after, never half-way),
    // changing nothing. Throws CalculationMissing when it (or its core) is not
    // in the store, CalculationDamaged when its inputs are missing or no numbers.
    StoredCalculation load(int calcId);

    // Whether calculation calcId is stored.
    bool exists(int calcId);

private:
    app::TDModule& mData;
};

} // namespace store
