#include "sales/seriaicihazlar.h"

#include "core/services/cihazayarlari.h"
#include "core/text/para.h"

#include <QSerialPort>

SeriCihazlar::SeriCihazlar(QObject *parent)
    : QObject(parent), m_cpParaCekmecesi(new QSerialPort(this)), m_cpMusteriDisplay(new QSerialPort(this))
{
    m_cpParaCekmecesi->setObjectName(QStringLiteral("cpParaCekmecesi"));
    m_cpMusteriDisplay->setObjectName(QStringLiteral("cpMusteriDisplay"));
    for (QSerialPort *p : {m_cpParaCekmecesi, m_cpMusteriDisplay}) {
        p->setBaudRate(QSerialPort::Baud9600);
        p->setDataBits(QSerialPort::Data8);
        p->setParity(QSerialPort::NoParity);
        p->setStopBits(QSerialPort::OneStop);
        p->setFlowControl(QSerialPort::NoFlowControl);
    }
}

SeriCihazlar::~SeriCihazlar() = default;

qint32 SeriCihazlar::baudHizi(int kayitli)
{
    switch (kayitli) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 14400:
    case 19200:
    case 38400:
        return kayitli;
    default:
        return 9600;
    }
}

QString SeriCihazlar::hataMetni(const QString &baslangic, const QString &port, const QString &hata)
{
    return baslangic + port + QStringLiteral(")\r\n") + hata +
           QStringLiteral(
               "\r\n\r\nÖneri : Kullanıcınızı \"dialout\" grubuna ekleyiniz (sudo usermod -aG "
               "dialout KULLANICI, ardından oturumu yeniden açınız) ve port adını kontrol ediniz.");
}

bool SeriCihazlar::portuAc(QSerialPort *port, const QString &ad, int hiz)
{
    port->setBaudRate(baudHizi(hiz));
    port->setDataBits(QSerialPort::Data8);
    port->setStopBits(QSerialPort::OneStop);
    port->setPortName(ad);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    // DTR and RTS stay disabled, as the devices expect.
    port->setDataTerminalReady(false);
    port->setRequestToSend(false);
    // Some ports refuse the line settings; only a failed write counts.
    port->clearError();
    return true;
}

QString SeriCihazlar::yaz(QSerialPort *port, const QByteArray &baytlar, const QString &hataBasi,
                          const QString &portAdi)
{
    const bool yazildi = port->write(baytlar) == baytlar.size() &&
                         (port->waitForBytesWritten(2000) || port->bytesToWrite() == 0);
    if (yazildi && port->error() == QSerialPort::NoError)
        return {};
    const QString hata = hataMetni(hataBasi, portAdi, port->errorString());
    // A device unplugged or gone: the next use opens the port afresh instead of writing into a dead one.
    port->close();
    port->clearError();
    return hata;
}

QString SeriCihazlar::paraCekmecesiAc()
{
    const KxCihazAyarlari &a = kxCihazAyarlari();
    if (a.paraCekmecesiPort.isEmpty())
        return {};
    const QString hataBasi = QStringLiteral("Hata : Çekmece açılamadı !(");
    QSerialPort *p = m_cpParaCekmecesi;
    // A port opened under other settings is opened again under the current ones.
    if (p->isOpen() &&
        (p->portName() != a.paraCekmecesiPort || p->baudRate() != baudHizi(a.paraCekmecesiBaudRate)))
        p->close();
    if (!p->isOpen() && !portuAc(p, a.paraCekmecesiPort, a.paraCekmecesiBaudRate))
        return hataMetni(hataBasi, a.paraCekmecesiPort, p->errorString());
    return yaz(p, QByteArrayLiteral("kx"), hataBasi, a.paraCekmecesiPort);
}

QByteArray SeriCihazlar::musteriEkraniBaytlari(const QString &degerTipi, KxKurus deger, int satirUzunlugu)
{
    QByteArray baytlar;
    if (satirUzunlugu < 11) {
        char lamba = '1';
        if (degerTipi == QLatin1String("to"))
            lamba = '2';
        else if (degerTipi == QLatin1String("co"))
            lamba = '3';
        else if (degerTipi == QLatin1String("ch"))
            lamba = '4';
        baytlar.append('\x0C').append('\x1B').append('s').append(lamba);
    }
    // The display knows a decimal point and no grouping: 1234,5 goes out as "1234.50".
    QString t = deger.noktaliMetin() + QStringLiteral("₺");
    if (satirUzunlugu > t.size())
        t = t.rightJustified(satirUzunlugu, QLatin1Char(' '));
    // One byte per UTF-16 code unit, its low byte: the lira sign goes out as 0xBA.
    for (const QChar c : std::as_const(t))
        baytlar.append(char(c.unicode() & 0xFF));
    return baytlar;
}

QString SeriCihazlar::hariciMusteriEkraniYaz(const QString &degerTipi, KxKurus deger)
{
    const KxCihazAyarlari &a = kxCihazAyarlari();
    if (a.hariciMusteriPort.isEmpty())
        return {};
    const QString hataBasi = QStringLiteral("Hata : Müşteri Ekranı !(");
    QSerialPort *p = m_cpMusteriDisplay;
    if (!p->isOpen() && !portuAc(p, a.hariciMusteriPort, a.hariciMusteriBaudRate))
        return hataMetni(hataBasi, a.hariciMusteriPort, p->errorString());
    p->clear();
    const QByteArray baytlar = musteriEkraniBaytlari(degerTipi, deger, a.hariciMusteriSatirKarakterSayisi);
    const QString hata = yaz(p, baytlar, hataBasi, a.hariciMusteriPort);
    if (hata.isEmpty()) {
        m_sonGosterilen = deger;
        m_sonGosterilenTipi = degerTipi;
    }
    // The display's port is opened for each value; a failed write has closed it already.
    if (p->isOpen())
        p->close();
    return hata;
}
