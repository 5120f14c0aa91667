#pragma once

#include <QString>

class KxServisYoneticisi;
class TDownload;

// What the three picture buttons of the sign-in page do, before any database connection: start and stop
// the database server's service of the instance named in the server box, and download the setup
// package of the local engine that fits the machine. They change no setting. The sales screen's
// handlers of the same names call these with the server box's text.
namespace GirisAraclari {

// The text after the first backslash of the server box; the whole text when it has none
// ("(localdb)\KXL2012" gives "KXL2012").
QString SunucuOrnekAdi(const QString &sunucuMetni);

// Starts the instance's service: "Servis Başlatıldı." (success picture) or "Servis Başlatılamadı."
// (error picture). A service that already runs has been told about by the start routine, which ends
// the click silently.
void btnServisBaslatClick(const QString &sunucuMetni, KxServisYoneticisi *yonetici = nullptr);
// Stops it: "Servis Durduruldu." or, when it was not running, "Servis Durdurulamadı.". An error of the
// service manager travels on to the general error display.
void cxButton3Click(const QString &sunucuMetni, KxServisYoneticisi *yonetici = nullptr);

// "LocalDbSetup.rar" when the architecture text is exactly "64 bit", "LocalDBx86.rar" otherwise.
QString LocalDbPaketi(const QString &mimari);
// The package's address on the maker's web host: "Download/" + the package.
QString LocalDbAdresi(const QString &mimari);
// Downloads the package that fits this machine into the "Download" folder, to be opened afterwards.
TDownload *btnLocalDbClick();

} // namespace GirisAraclari
