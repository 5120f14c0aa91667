/*
 * Gives the paths of the program folder and its working subfolders, creating each one on request.
 * The program folder starts as the environment variable or the executable's folder, computed once,
 * and kxProgramKlasoruDegistir can move it; it also drops the settings and error-log objects, so
 * both reopen under the new folder. Every subfolder getter goes through kxKlasorHazirla, so the
 * path ends with "/". The owner-only folders get 0700 rights on every call.
 * kxProgramKlasoruDenetle tests whether a folder can be written by making a temporary file in it.
 */
#include "core/settings/klasorler.h"

#include "core/settings/ayarlar.h"
#include "core/settings/hatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace {

QString varsayilanKlasor()
{
    // The lambda runs once per process, so a later change to the variable is ignored; an empty
    // path in kxProgramKlasoruDegistir comes back to this value.
    static const QString klasor = [] {
        const QString ortam = qEnvironmentVariable("KNSATIS_PROGRAM_KLASORU");
        return ortam.isEmpty() ? QCoreApplication::applicationDirPath() : ortam;
    }();
    return klasor;
}

QString &programKlasoruDegeri()
{
    // Kept apart from the default so that tests can move it and return.
    static QString klasor = varsayilanKlasor();
    return klasor;
}

QString sonaAyracEkle(QString yol)
{
    if (!yol.endsWith(QLatin1Char('/')))
        yol += QLatin1Char('/');
    return yol;
}

QString altKlasor(const QString &ad)
{
    return kxKlasorHazirla(kxProgramKlasoru() + ad);
}

// Folders of shop data are the owner's alone, also when an older version made them open to all.
QString sahibinKlasoru(const QString &ad)
{
    const QString yol = altKlasor(ad);
    // The rights are set on every call, not only when the folder is made; the result of
    // setPermissions is ignored.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return yol;
}

// Whether a file can be made in the folder (created when missing); the empty text when it can.
QString yazilabilirMi(const QString &klasor)
{
    if (!QFileInfo(klasor).isDir() && !QDir().mkpath(klasor))
        return QStringLiteral("klasör oluşturulamadı");
    // The trial file is removed when deneme goes out of scope, so the test leaves nothing behind.
    QTemporaryFile deneme(klasor + QStringLiteral("/.kxyazma_XXXXXX"));
    if (!deneme.open())
        return deneme.errorString();
    return QString();
}

} // namespace

QString kxProgramKlasoru()
{
    // cleanPath strips a trailing separator and collapses doubled ones, so exactly one "/" is
    // added back.
    return sonaAyracEkle(QDir::cleanPath(programKlasoruDegeri()));
}

QString kxKlasorHazirla(const QString &yol)
{
    // A failed mkpath is not reported; the path is returned anyway.
    if (!QFileInfo(yol).isDir())
        QDir().mkpath(yol);
    return sonaAyracEkle(yol);
}

QString kxRaporKlasoru()
{
    return altKlasor(QStringLiteral("Reports"));
}

QString kxTakasKlasoru()
{
    return sahibinKlasoru(QStringLiteral("_Takas"));
}

QString kxAyarKlasoru()
{
    return sahibinKlasoru(QStringLiteral("Sets"));
}

QString kxResimKlasoru()
{
    return altKlasor(QStringLiteral("Pictures"));
}

QString kxHariciEkranResimKlasoru()
{
    return altKlasor(QStringLiteral("Harici Ekran Resimleri"));
}

QString kxVeritabaniKlasoru()
{
    return sahibinKlasoru(QStringLiteral("Database"));
}

QString kxIndirmeKlasoru()
{
    return sahibinKlasoru(QStringLiteral("Download"));
}

QString kxYedekKlasoru()
{
    // Only "Database" is created here; "Backups" itself is not.
    return kxVeritabaniKlasoru() + QStringLiteral("Backups/");
}

QString kxProgramKlasoruDenetle()
{
    const QString program = kxProgramKlasoru();
    // The program folder is tried before "Sets", so the message names the first folder that fails.
    for (const QString &klasor : QStringList{program, program + QStringLiteral("Sets")}) {
        const QString neden = yazilabilirMi(klasor);
        if (!neden.isEmpty())
            return QStringLiteral("\"%1\" klasörüne yazılamıyor (%2).\r\nKNSatis ayarlarını ve verilerini bu "
                                  "klasörde tutar. Klasöre yazma izni veriniz ya da programı yazılabilir bir "
                                  "klasörden başlatınız.")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(klasor)), neden);
    }
    return QString();
}

// umask 077 clears the group and other bits from every file and folder the process makes after
// this call.
void kxSahipIzinleriniKur()
{
    ::umask(077);
}

void kxProgramKlasoruDegistir(const QString &yol)
{
    // Dropping both file objects makes settings and log reopen under the new folder on their next
    // use.
    programKlasoruDegeri() = yol.isEmpty() ? varsayilanKlasor() : yol;
    kxAyarDosyasiniBirak();
    kxHataLogunuBirak();
}
