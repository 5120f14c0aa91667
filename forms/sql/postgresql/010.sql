CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS IX_tblUrunler_AramaBarkodu ON tblUrunler USING gin (UPPER(Barkodu) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS IX_tblUrunler_AramaUrunAdi ON tblUrunler USING gin (UPPER(UrunAdi) gin_trgm_ops);
CREATE INDEX IF NOT EXISTS IX_tblUrunler_AramaGrubu ON tblUrunler USING gin (UPPER(Grubu) gin_trgm_ops);
