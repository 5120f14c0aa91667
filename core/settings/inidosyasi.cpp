#include "core/settings/inidosyasi.h"

#include "core/base/kxhata.h"
#include "core/text/kodsayfasi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

bool ayniAd(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Files of older versions and lines added by hand in a Windows editor are in the Turkish Windows code
// page: a line that is not UTF-8 is read as that, so its letters survive the next write (in UTF-8).
QString satirMetni(const QByteArray &satir)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = utf8(satir);
    return utf8.hasError() ? kxAnsiKodCoz(satir) : metin;
}

} // namespace

IniDosyasi::IniDosyasi(const QString &yol, bool sadeceSahibi) : m_yol(yol), m_sadeceSahibi(sadeceSahibi)
{
    QFile dosya(m_yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read (its owner or rights changed by hand) is never
        // replaced by one holding only the next value: that would lose every other setting.
        if (dosya.exists())
            m_okunamadi = dosya.errorString();
        return;
    }
    QByteArray veri = dosya.readAll();
    if (veri.startsWith("\xEF\xBB\xBF"))
        veri.remove(0, 3);
    QString bolum;
    const QList<QByteArray> satirlar = veri.split('\n');
    for (int i = 0; i < satirlar.size(); ++i) {
        QString s = satirMetni(satirlar.at(i));
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        if (i == satirlar.size() - 1 && s.isEmpty())
            break; // the final line break does not start another line
        Satir satir{s, bolum, {}, {}};
        QString kirpik = s.trimmed();
        // A note after a section's name ("[GENEL] ; kasa 1") still opens the section: otherwise its
        // settings, the sign-in password among them, would silently fall back to their defaults.
        const qsizetype kapanis = kirpik.indexOf(QLatin1Char(']'));
        if (kirpik.startsWith(QLatin1Char('[')) && kapanis > 0 &&
            kirpik.mid(kapanis + 1).trimmed().startsWith(QLatin1Char(';')))
            kirpik.truncate(kapanis + 1);
        if (kirpik.startsWith(QLatin1Char('[')) && kirpik.endsWith(QLatin1Char(']'))) {
            bolum = kirpik.mid(1, kirpik.size() - 2).trimmed();
            satir.bolum = bolum;
        } else if (!kirpik.startsWith(QLatin1Char(';'))) {
            const int esit = s.indexOf(QLatin1Char('='));
            if (esit > 0) {
                satir.anahtar = s.left(esit).trimmed();
                satir.deger = s.mid(esit + 1).trimmed();
            }
        }
        m_satirlar.append(satir);
    }
}

int IniDosyasi::bul(const QString &bolum, const QString &anahtar) const
{
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const Satir &s = m_satirlar.at(i);
        if (!s.anahtar.isEmpty() && ayniAd(s.bolum, bolum) && ayniAd(s.anahtar, anahtar))
            return i;
    }
    return -1;
}

bool IniDosyasi::varMi(const QString &bolum, const QString &anahtar) const
{
    return bul(bolum, anahtar) >= 0;
}

QString IniDosyasi::oku(const QString &bolum, const QString &anahtar, const QString &varsayilan) const
{
    const int i = bul(bolum, anahtar);
    return i < 0 ? varsayilan : m_satirlar.at(i).deger;
}

void IniDosyasi::yaz(const QString &bolum, const QString &anahtar, const QString &yazilan)
{
    // A value is one line: a line break in it (a pasted text, a file name) would start a setting of its
    // own, one that could stand before and override a real one.
    QString deger = yazilan;
    deger.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!m_okunamadi.isEmpty())
        throw KxHata(QStringLiteral("\"%1\" okunamadığı için yazılmadı: %2").arg(m_yol, m_okunamadi));
    // A write that fails leaves the file as it was, so the lines in memory go back too.
    const QList<Satir> onceki = m_satirlar;
    const QString metin = anahtar + QLatin1Char('=') + deger;
    const int i = bul(bolum, anahtar);
    if (i >= 0) {
        m_satirlar[i].metin = metin;
        m_satirlar[i].deger = deger;
    } else {
        // Append after the last line of the section, or open the section at the end of the file.
        int son = -1;
        QString bolumAdi = bolum;
        for (int j = 0; j < m_satirlar.size(); ++j) {
            if (ayniAd(m_satirlar.at(j).bolum, bolum)) {
                if (!m_satirlar.at(j).metin.trimmed().isEmpty())
                    son = j;
                bolumAdi = m_satirlar.at(j).bolum;
            }
        }
        if (son < 0) {
            m_satirlar.append(Satir{QLatin1Char('[') + bolum + QLatin1Char(']'), bolum, {}, {}});
            son = m_satirlar.size() - 1;
        }
        m_satirlar.insert(son + 1, Satir{metin, bolumAdi, anahtar, deger});
    }
    try {
        diskeYaz();
    } catch (const KxHata &) {
        m_satirlar = onceki;
        throw;
    }
}

QStringList IniDosyasi::anahtarlar(const QString &bolum) const
{
    QStringList sonuc;
    for (const Satir &s : m_satirlar) {
        if (!s.anahtar.isEmpty() && ayniAd(s.bolum, bolum) && !sonuc.contains(s.anahtar, Qt::CaseInsensitive))
            sonuc.append(s.anahtar);
    }
    return sonuc;
}

void IniDosyasi::diskeYaz() const
{
    QByteArray veri;
    for (const Satir &s : m_satirlar) {
        veri += s.metin.toUtf8();
        veri += '\n';
    }
    QSaveFile dosya(m_yol);
    // The reason is read before the write is given up, which would replace it.
    const auto hata = [&](const QString &neden) {
        dosya.cancelWriting();
        return KxHata(QStringLiteral("\"%1\" yazılamadı: %2").arg(m_yol, neden));
    };
    if (!dosya.open(QIODevice::WriteOnly))
        throw hata(dosya.errorString());
    if (m_sadeceSahibi)
        dosya.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The save file would put a buffered write that never reached the disk in place of the old file
    // (a full disk gave an empty one), so every step is checked before the rename.
    if (dosya.write(veri) != veri.size() || !dosya.flush())
        throw hata(dosya.errorString());
    if (::fsync(dosya.handle()) != 0)
        throw hata(QString::fromLocal8Bit(std::strerror(errno)));
    if (!dosya.commit())
        throw hata(dosya.errorString());
}
