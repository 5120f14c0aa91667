CREATE INDEX IF NOT EXISTS IX_tblUrunler_ListeSirasi ON tblUrunler (Goster, Grubu, SiraNo NULLS FIRST, UrunAdi, ID);
