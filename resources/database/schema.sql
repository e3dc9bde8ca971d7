-- Schema of DataBase.mdb (an SQLite 3 file despite its name).
-- The catalogue tables hold the shapes, cores, materials and wires; the store
-- tables hold the named calculations. Every number column is REAL so that it
-- reads back as a double whatever was written.
-- Statements are separated by ';' at the end of a line.

PRAGMA user_version = 1;

CREATE TABLE CoresTypes (
    id              INTEGER PRIMARY KEY,
    core_type_name  TEXT    NOT NULL UNIQUE,
    core_image      BLOB,
    core_image_size BLOB
);

-- AUTOINCREMENT: a deleted core's id is never handed out again, so a stale id
-- held elsewhere can never name a different core.
CREATE TABLE FerritesCores (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    coretype_id INTEGER NOT NULL REFERENCES CoresTypes (id),
    core_name   TEXT    NOT NULL DEFAULT '',
    Le          REAL,
    Ae          REAL,
    An          REAL,
    Ve          REAL,
    WLength     REAL,
    Mu          REAL
);
CREATE INDEX FerritesCores_coretype ON FerritesCores (coretype_id);

CREATE TABLE FerritesMaterials (
    id            INTEGER PRIMARY KEY,
    material_name TEXT NOT NULL,
    Mu            REAL,
    Br            REAL,
    Hc            REAL,
    Bm            REAL,
    Bmmax         REAL
);

CREATE TABLE Wires (
    CopperDiameter REAL NOT NULL,
    CopperSquare   REAL NOT NULL
);

-- Deleting a core deletes the calculations made on it.
CREATE TABLE CalculationVariant (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    Calc_Name     TEXT    NOT NULL,
    Calc_Descript TEXT,
    Core_id       INTEGER NOT NULL REFERENCES FerritesCores (id) ON DELETE CASCADE
);
CREATE INDEX CalculationVariant_core ON CalculationVariant (Core_id);

-- The three child tables go with their calculation.
CREATE TABLE CalcInputData (
    id_calc                       INTEGER NOT NULL
                                  REFERENCES CalculationVariant (id) ON DELETE CASCADE,
    PowerType                     INTEGER,
    PowerMin                      REAL,
    PowerNom                      REAL,
    PowerMax                      REAL,
    ConversionFrequency           REAL,
    Effective                     REAL,
    ReflectedVoltage              REAL,
    MaximumSwitchVoltage          REAL,
    ChannelResistance             REAL,
    SaturationVoltage             REAL,
    CurrentDensity                REAL,
    CurrentSensorThresholdVoltage REAL,
    PrimaryWindingWireDiameter    REAL
);
CREATE INDEX CalcInputData_calc ON CalcInputData (id_calc);

CREATE TABLE SecondaryWinding (
    id_calc    INTEGER NOT NULL REFERENCES CalculationVariant (id) ON DELETE CASCADE,
    id_winding INTEGER NOT NULL,
    Unom       REAL,
    Inom       REAL,
    Udf        REAL,
    diameter   REAL,
    rounds     REAL,
    wire       TEXT,
    Vreverse   INTEGER,
    Idn        REAL,
    Icap       REAL,
    Voutput    REAL
);
CREATE INDEX SecondaryWinding_calc ON SecondaryWinding (id_calc);

-- AUTOINCREMENT keeps ids rising with every insert, so "order by id" is the
-- order in which the rows were written.
CREATE TABLE CalcResult (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    id_calc   INTEGER NOT NULL REFERENCES CalculationVariant (id) ON DELETE CASCADE,
    res_name  TEXT    NOT NULL DEFAULT '',
    res_value TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX CalcResult_calc ON CalcResult (id_calc);
