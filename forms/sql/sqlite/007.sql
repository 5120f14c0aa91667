ALTER TABLE tblEvrakHareketleri RENAME COLUMN SatisID TO EvrakID;
ALTER TABLE tblEvraklar ADD EvrakTuru nvarchar(20);
