/*
 * Checks that KxTabloGorunumu reads a QTableView's form title, object name and columns, and
 * changes column order, widths and row height by display position. kxGridAyarMetni writes the
 * layout as field names in display order. kxGridAyarKaydet followed by kxGridAyarYukle carries
 * that layout to a new view with the same form and object name. Field names come from the
 * kxAlanAdiRolu header role, or else from the header label.
 */
#include "core/base/kxdurum.h"
#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"
#include "core/services/gridayar.h"
#include "core/settings/ayarlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxtest.h"

#include <QHeaderView>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QVBoxLayout>

class TstTabloGorunumu : public QObject
{
    Q_OBJECT

private slots:
    void veriModeliUzerinde() KX_KORUMALI
    {
        TestOrtami ortam;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());

        QWidget form;
        form.setWindowTitle(QStringLiteral("Satış Listesi"));
        auto *tablo = new QTableView(&form);
        tablo->setObjectName(QStringLiteral("gSatis"));
        KxVeriKumesi veri;
        veri.alanlariTanimla({QStringLiteral("ID"), QStringLiteral("Tarih"), QStringLiteral("Tutar")});
        KxVeriModeli model(&veri);
        model.baslikAta(QStringLiteral("Tutar"), QStringLiteral("Toplam Tutar"));
        tablo->setModel(&model);

        KxTabloGorunumu gorunum(tablo);
        QCOMPARE(gorunum.formBasligi(), QStringLiteral("Satış Listesi"));
        QCOMPARE(gorunum.ad(), QStringLiteral("gSatis"));
        QCOMPARE(gorunum.sutunSayisi(), 3);
        // Moving display column 2 (Tutar) to position 0 succeeds, while position 3 lies past the
        // three columns, so that move is refused.
        QVERIFY(gorunum.tasi(2, 0));
        QVERIFY(!gorunum.tasi(0, 3));
        // Position 0 now holds Tutar, so Tutar gets width 91 while ID and Tarih keep the widths
        // the view reports.
        QVERIFY(gorunum.genislikAta(0, 91));
        gorunum.satirYuksekligiAta(33);
        // Field names, not captions, by display position.
        QCOMPARE(kxGridAyarMetni(gorunum), QStringLiteral("GrdRH=33|Tutar=91|ID=%1|Tarih=%2")
                                               .arg(tablo->columnWidth(0))
                                               .arg(tablo->columnWidth(1)));
        QCOMPARE(tablo->verticalHeader()->defaultSectionSize(), 33);

        // A fresh view of the same form takes the stored layout back.
        kxGridAyarKaydet(gorunum);
        auto *yeni = new QTableView(&form);
        yeni->setObjectName(QStringLiteral("gSatis"));
        yeni->setModel(&model);
        KxTabloGorunumu yeniGorunum(yeni);
        kxGridAyarYukle(yeniGorunum);
        QCOMPARE(kxGridAyarMetni(yeniGorunum), kxGridAyarMetni(gorunum));
        // After loading, logical column 2 (Tutar) is shown first again, as in the saved layout.
        QCOMPARE(yeni->horizontalHeader()->logicalIndex(0), 2);

        db.close();
        // The handle is dropped before removeDatabase, since Qt warns when a connection is removed
        // while still referenced.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kxAnaDBAdi);
    }
    KX_KORUMA_SONU

    void baskaModelUzerinde() KX_KORUMALI
    {
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Fiyat")});
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("UrunAdi"), KxTabloGorunumu::kxAlanAdiRolu);
        QTableView tablo;
        tablo.setModel(&model);
        KxTabloGorunumu gorunum(&tablo);
        QCOMPARE(gorunum.alanAdi(0), QStringLiteral("UrunAdi"));
        // Column 1 has no role data, so the visible header label serves as its field name.
        QCOMPARE(gorunum.alanAdi(1), QStringLiteral("Fiyat"));
        QCOMPARE(gorunum.alanAdi(2), QString());
        // Only columns 0 and 1 exist, so setting a width for column 2 is refused.
        QVERIFY(!gorunum.genislikAta(2, 10));
    }
    KX_KORUMA_SONU
};

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    TstTabloGorunumu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tablogorunumu.moc"
