-- Step 3 of a team database: the revision number per stored calculation (as in the SQLite
-- file's step 3), and the notifications that tell every open program that a colleague
-- changed the catalogue of cores ("flyback_cores") or the stored calculations
-- ("flyback_calculations"). pg_notify is sent when the changing transaction commits, and
-- not at all when it rolls back. Function bodies stay on one line: statements are
-- separated by ';' at the end of a line.
CREATE TABLE CalcRevision (
    id_calc  integer NOT NULL PRIMARY KEY
             REFERENCES CalculationVariant (id) ON DELETE CASCADE,
    revision bigint  NOT NULL
);
INSERT INTO CalcRevision (id_calc, revision) SELECT id, 1 FROM CalculationVariant;

CREATE FUNCTION flyback_notify_cores() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN PERFORM pg_notify('flyback_cores', ''); RETURN NULL; END $f$;
CREATE FUNCTION flyback_notify_calculations() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN PERFORM pg_notify('flyback_calculations', ''); RETURN NULL; END $f$;
CREATE TRIGGER CoresTypes_notify AFTER INSERT OR UPDATE OR DELETE ON CoresTypes
    FOR EACH STATEMENT EXECUTE FUNCTION flyback_notify_cores();
CREATE TRIGGER FerritesCores_notify AFTER INSERT OR UPDATE OR DELETE ON FerritesCores
    FOR EACH STATEMENT EXECUTE FUNCTION flyback_notify_cores();
CREATE TRIGGER CalculationVariant_notify AFTER INSERT OR UPDATE OR DELETE
    ON CalculationVariant FOR EACH STATEMENT EXECUTE FUNCTION flyback_notify_calculations();

-- A database made before this step already has the roles: they get the new table too.
DO $g$ BEGIN IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'flyback_reader') THEN GRANT SELECT ON CalcRevision TO flyback_reader; END IF; IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'flyback_librarian') THEN GRANT SELECT ON CalcRevision TO flyback_librarian; END IF; IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'flyback_engineer') THEN GRANT SELECT, INSERT, UPDATE, DELETE ON CalcRevision TO flyback_engineer; END IF; END $g$;
UPDATE flyback_schema SET version = 3;
