#pragma once

#include <QString>

#include <optional>

// Routines that reach the operating system: one system value, the desktop folder and a desktop
// shortcut, the file name of a URL, the developer marker, and starting and stopping the database
// server's service.

// "Win32_OperatingSystem" / "OSArchitecture" answers "64 bit" or "32 bit" from the running machine;
// any other class answers "None"; a property the class does not have answers empty text.
QString kxWmiDegeriAl(const QString &sinif, const QString &ozellik);

// The user's desktop folder (no trailing separator); empty when it does not exist.
QString kxMasaustuKlasoru();
// Writes a freedesktop launcher "<file name>.desktop" for the file on the desktop. False when it
// already exists (it is left as it was), when there is no desktop folder, or when writing fails.
bool kxMasaustuKisayolu(const QString &dosya);

// The text after the last "/" (the whole text when there is none).
QString kxUrlDosyaAdi(const QString &url);

// The developer marker: a fixed path that only a developer's machine has.
QString kxGelistiriciIsaretDosyasi();
bool kxGelistiriciMakinesiMi();

// What the service routines need of the service manager. The real one speaks to systemd over the
// system bus; tests pass their own.
class KxServisYoneticisi
{
public:
    virtual ~KxServisYoneticisi() = default;
    // Reaches the manager; false when it cannot be reached.
    virtual bool baglan() = 0;
    // Whether the unit is installed; on false, hata tells why.
    virtual bool birimVarMi(const QString &birim, QString *hata) = 0;
    // The unit's state ("active", "activating", "inactive", "failed", ...); nothing when unreadable.
    virtual std::optional<QString> durumOku(const QString &birim) = 0;
    // Asks for a start; on success is names the queued job.
    virtual bool baslat(const QString &birim, QString *is, QString *hata) = 0;
    // Whether the queued job still runs.
    virtual bool isSuruyor(const QString &is) = 0;
    virtual bool durdur(const QString &birim, QString *hata) = 0;
    // Pause between two status readings, and a clock in milliseconds that advances with it.
    virtual void bekle(int ms) = 0;
    virtual qint64 simdi() = 0;
};

// The systemd unit of the database server the sign-in page's service buttons start and stop: the
// setting "PostgreSQLServisi" (section "GENEL"), by default the unit Debian's server package installs,
// "postgresql@15-main"; ".service" is added when the name has no unit suffix.
QString kxSQLServisAdi();

// Starts the unit and waits (up to 30 seconds) until it runs: true when it runs,
// false for every failure. A service that already runs shows "Servis Şuan Çalışıyor !" and ends the
// caller's action with the silent abort.
bool kxSQLServisiBaslat(const QString &birim, KxServisYoneticisi *yonetici = nullptr);
// Asks the unit to stop, without waiting: true when the request was accepted, false when
// it was not running. Throws KxHata when the manager or the service cannot be reached or refuses.
bool kxSQLServisiDurdur(const QString &birim, KxServisYoneticisi *yonetici = nullptr);
