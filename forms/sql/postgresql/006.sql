ALTER TABLE tblSatis RENAME TO tblEvraklar;
ALTER TABLE tblSatisHr RENAME TO tblEvrakHareketleri;
