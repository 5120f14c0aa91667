#pragma once

#include <QString>
#include <QStringList>

// A settings file with the semantics of Windows INI files: "[section]" lines open sections, settings
// are "key=value" lines, section and key names match without regard to letter case, values are kept
// exactly as written (no escaping, no list handling). The file is written in UTF-8; a line that is not
// UTF-8 is read in the Turkish Windows code page (Windows-1254). Every write replaces the
// file atomically (temporary file, written, flushed and synced, then rename) before it returns, so a
// crash or a full disk never leaves half a file: a write that fails leaves the file and the values
// in memory as they were. Hand-written because QSettings escapes values, splits commas into lists and adds
// [General].
class IniDosyasi
{
public:
    // Reads the file when it exists; a missing file is created by the first write with the given
    // permissions (owner-only by default, since the settings hold a database login).
    explicit IniDosyasi(const QString &yol, bool sadeceSahibi = true);

    const QString &yol() const { return m_yol; }

    bool varMi(const QString &bolum, const QString &anahtar) const;
    // The stored value, or the default when the key is missing; an empty value stays empty.
    QString oku(const QString &bolum, const QString &anahtar, const QString &varsayilan = {}) const;
    // Sets the value and writes the file; throws KxHata when the file system refuses.
    void yaz(const QString &bolum, const QString &anahtar, const QString &deger);

    QStringList anahtarlar(const QString &bolum) const;

private:
    struct Satir
    {
        QString metin;   // the line as it stands in the file
        QString bolum;   // section that holds the line
        QString anahtar; // empty for section headers, comments and blank lines
        QString deger;
    };

    int bul(const QString &bolum, const QString &anahtar) const;
    void diskeYaz() const;

    QString m_yol;
    bool m_sadeceSahibi;
    QList<Satir> m_satirlar;
    QString m_okunamadi; // why an existing file could not be read; writes are refused then
};
