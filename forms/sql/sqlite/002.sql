ALTER TABLE tblUrunler
ADD OtomatikBarkod varchar(10);
