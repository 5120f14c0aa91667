#pragma once

#include "core/text/para.h"

#include <QObject>

#include <optional>

class QSerialPort;

// The cash drawer and the customer pole display on serial ports. Both are optional: a device is
// used only when its port is configured. Failures come back as the message text to show; the sale
// goes on either way.
class SeriCihazlar : public QObject
{
    Q_OBJECT
public:
    explicit SeriCihazlar(QObject *parent = nullptr);
    ~SeriCihazlar() override;

    // Writes "kx" to the drawer port, opening it the first time (it then stays open). Returns the
    // error message, empty on success or when no drawer is configured.
    QString paraCekmecesiAc();

    // Writes one value ("pr" price, "to" total, "co", "ch") to the pole display, opening and closing
    // the port around it. Returns the error message, empty on success or when no display is configured.
    QString hariciMusteriEkraniYaz(const QString &degerTipi, KxKurus deger);
    // The last value the pole display took, and its kind; none before the first.
    std::optional<KxKurus> sonGosterilen() const { return m_sonGosterilen; }
    QString sonGosterilenTipi() const { return m_sonGosterilenTipi; }

    // The bytes the pole display receives for a value, after the port is open.
    static QByteArray musteriEkraniBaytlari(const QString &degerTipi, KxKurus deger, int satirUzunlugu);
    // Stored speed -> port speed; any other value keeps the designed 9600 baud.
    static qint32 baudHizi(int kayitli);

private:
    static QString hataMetni(const QString &baslangic, const QString &port, const QString &hata);
    bool portuAc(QSerialPort *port, const QString &ad, int hiz);
    // Writes the bytes and waits for them to leave; returns the error message, empty on success.
    static QString yaz(QSerialPort *port, const QByteArray &baytlar, const QString &hataBasi,
                       const QString &portAdi);

    QSerialPort *m_cpParaCekmecesi;
    QSerialPort *m_cpMusteriDisplay;
    std::optional<KxKurus> m_sonGosterilen;
    QString m_sonGosterilenTipi;
};
