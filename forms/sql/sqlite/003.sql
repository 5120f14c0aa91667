CREATE TABLE tblDosya(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	TabloAdi nvarchar(30) NULL,
	TabloID int NULL,
	DosyaAdi nvarchar(150) NULL,
	Dosya blob NULL,
	KayitTarihi datetime NULL,
	kxSubeler nvarchar(100) NULL,
	kxCreateDate datetime NULL,
	kxUpdateDate datetime NULL,
	kxCreateSubeID int NULL,
	kxUpdateSubeID int NULL,
	kxCreateUserID int NULL,
	kxUpdateUserID int NULL);
