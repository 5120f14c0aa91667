/*
 * Resolves the program folder and the working folders under it. The base path is taken once from
 * the environment variable or the executable's folder and can be replaced at runtime. Each getter
 * appends a subfolder, creates it when absent and returns it with a trailing slash.
 */
#include "core/klasorler.h"

#include "core/ayarlar.h"
#include "core/hatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString varsayilanKlasor()
{
    // Evaluated once per process, so later changes to the environment variable are not seen. An
    // empty path given to kxProgramKlasoruDegistir returns to this value.
    static const QString klasor = [] {
        const QString ortam = qEnvironmentVariable("KNSATIS_PROGRAM_KLASORU");
        return ortam.isEmpty() ? QCoreApplication::applicationDirPath() : ortam;
    }();
    return klasor;
}

QString &programKlasoruDegeri()
{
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

} // namespace

QString kxProgramKlasoru()
{
    // cleanPath strips a trailing slash and folds "..", so exactly one "/" ends the result;
    // "/opt/app/" becomes "/opt/app", then "/opt/app/".
    return sonaAyracEkle(QDir::cleanPath(programKlasoruDegeri()));
}

QString kxKlasorHazirla(const QString &yol)
{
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
    return altKlasor(QStringLiteral("_Takas"));
}

QString kxAyarKlasoru()
{
    const QString yol = kxProgramKlasoru() + QStringLiteral("Sets");
    if (!QFileInfo(yol).isDir()) {
        QDir().mkpath(yol);
        // Permissions are set only when the folder is created here; an existing folder keeps
        // whatever it already has.
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return sonaAyracEkle(yol);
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
    return altKlasor(QStringLiteral("Database"));
}

QString kxIndirmeKlasoru()
{
    return altKlasor(QStringLiteral("Download"));
}

QString kxYedekKlasoru()
{
    return kxVeritabaniKlasoru() + QStringLiteral("Backups/");
}

void kxProgramKlasoruDegistir(const QString &yol)
{
    programKlasoruDegeri() = yol.isEmpty() ? varsayilanKlasor() : yol;
    kxAyarDosyasiniBirak();
    kxHataLogunuBirak();
}
