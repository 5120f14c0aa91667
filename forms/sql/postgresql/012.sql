ALTER TABLE tblEvraklar ADD DegisiklikNo int NOT NULL DEFAULT 0;
ALTER TABLE tblEvraklar ADD AcanKasa varchar(100) NULL;
ALTER TABLE tblEvraklar ADD AcanOturum varchar(40) NULL;
ALTER TABLE tblEvraklar ADD AcilisZamani bigint NULL;
