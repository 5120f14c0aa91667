ALTER TABLE tblUrunler
ADD SiraNo integer;
