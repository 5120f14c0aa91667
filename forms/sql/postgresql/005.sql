ALTER TABLE tblUrunler ALTER COLUMN OtomatikBarkod TYPE varchar(10);
