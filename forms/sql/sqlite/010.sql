CREATE VIRTUAL TABLE IF NOT EXISTS tblUrunlerArama USING fts5(Barkodu, UrunAdi, Grubu, content='tblUrunler', content_rowid='ID', tokenize='trigram');
CREATE TRIGGER IF NOT EXISTS tblUrunlerArama_Ekle AFTER INSERT ON tblUrunler BEGIN
	INSERT INTO tblUrunlerArama(rowid, Barkodu, UrunAdi, Grubu) VALUES (new.ID, new.Barkodu, new.UrunAdi, new.Grubu);
END;
CREATE TRIGGER IF NOT EXISTS tblUrunlerArama_Sil AFTER DELETE ON tblUrunler BEGIN
	INSERT INTO tblUrunlerArama(tblUrunlerArama, rowid, Barkodu, UrunAdi, Grubu) VALUES ('delete', old.ID, old.Barkodu, old.UrunAdi, old.Grubu);
END;
CREATE TRIGGER IF NOT EXISTS tblUrunlerArama_Degistir AFTER UPDATE OF ID, Barkodu, UrunAdi, Grubu ON tblUrunler BEGIN
	INSERT INTO tblUrunlerArama(tblUrunlerArama, rowid, Barkodu, UrunAdi, Grubu) VALUES ('delete', old.ID, old.Barkodu, old.UrunAdi, old.Grubu);
	INSERT INTO tblUrunlerArama(rowid, Barkodu, UrunAdi, Grubu) VALUES (new.ID, new.Barkodu, new.UrunAdi, new.Grubu);
END;
INSERT INTO tblUrunlerArama(tblUrunlerArama) VALUES ('rebuild');
