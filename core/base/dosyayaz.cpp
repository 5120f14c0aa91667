#include "core/base/dosyayaz.h"

#include <QSaveFile>

bool kxDosyayaYaz(const QString &yol, const QByteArray &veri, QString *neden)
{
    QSaveFile f(yol);
    // The save file keeps a small write in memory and renames it at commit even when it never reached
    // the disk: the flush tells.
    if (f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size() && f.flush() && f.commit())
        return true;
    if (neden)
        *neden = f.errorString();
    return false;
}
