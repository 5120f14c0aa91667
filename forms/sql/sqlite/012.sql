ALTER TABLE tblEvraklar ADD DegisiklikNo int NOT NULL DEFAULT 0;
ALTER TABLE tblEvraklar ADD AcanKasa nvarchar(100) NULL;
ALTER TABLE tblEvraklar ADD AcanOturum nvarchar(40) NULL;
ALTER TABLE tblEvraklar ADD AcilisZamani bigint NULL;
