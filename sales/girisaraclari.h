#pragma once

#include <QString>

class KxServisYoneticisi;
class TDownload;

// What the three picture buttons of the sign-in page do, before any database connection: start and stop
// the database server's service, and download the setup package of the local engine that fits the
// machine. They change no setting. The sales screen's handlers of the same names call these.
namespace GirisAraclari {

// The unit both buttons act on is the setting of kxSQLServisAdi(), not the server box's text: the
// box names a host or a socket folder, never a unit.
// Starts the service: "Servis Başlatıldı." (success picture) or "Servis Başlatılamadı."
// (error picture). A service that already runs has been told about by the start routine, which ends
// the click silently.
void btnServisBaslatClick(KxServisYoneticisi *yonetici = nullptr);
// Stops it: "Servis Durduruldu." or, when it was not running, "Servis Durdurulamadı.". An error of the
// service manager travels on to the general error display.
void cxButton3Click(KxServisYoneticisi *yonetici = nullptr);

// "LocalDbSetup.rar" when the architecture text is exactly "64 bit", "LocalDBx86.rar" otherwise.
QString LocalDbPaketi(const QString &mimari);
// The package's address on the maker's web host: "Download/" + the package.
QString LocalDbAdresi(const QString &mimari);
// Downloads the package that fits this machine into the "Download" folder, to be opened afterwards.
TDownload *btnLocalDbClick();

} // namespace GirisAraclari
