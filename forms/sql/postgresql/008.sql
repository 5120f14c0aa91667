UPDATE tblEvraklar SET EvrakTuru='Satış';
