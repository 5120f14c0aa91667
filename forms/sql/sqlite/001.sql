CREATE TABLE tblZEVUpdates(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	VersionNumber int NOT NULL,
	KayitTarihi datetime
);
CREATE TABLE tblSatis(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	Tarih datetime NULL,
	Aciklama nvarchar (150) NULL,
	AraToplam float NULL,
	IndirimTutari float NULL,
	GenelToplam float NULL,
	TahsilatTipi nvarchar (30) NULL
);
CREATE TABLE tblSatisHr(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	SatisID int NULL,
	UrunID int NULL,
	Miktari float NULL,
	Fiyati float NULL,
	Tutari float NULL,
	KdvOrani float NULL
);
CREATE TABLE tblUrunler(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	UrunAdi nvarchar (150) NULL,
	Fiyati float NULL,
	Barkodu nvarchar(20) NULL,
	Grubu nvarchar(50) NULL,
	KdvOrani float NULL,
	Goster nvarchar(1) NULL,
	Birimi nvarchar(10) NULL
);
