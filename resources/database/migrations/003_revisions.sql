-- Step 3: a revision number per stored calculation, raised by every save. A save over a
-- calculation that another running copy saved since this copy loaded it asks before it
-- overwrites. Rows go with their calculation. A calculation without a row (saved by an
-- older program) counts as revision 0.
-- Statements are separated by ';' at the end of a line.
CREATE TABLE CalcRevision (
    id_calc  INTEGER NOT NULL PRIMARY KEY
             REFERENCES CalculationVariant (id) ON DELETE CASCADE,
    revision INTEGER NOT NULL
);
INSERT INTO CalcRevision (id_calc, revision) SELECT id, 1 FROM CalculationVariant;
PRAGMA user_version = 3;
