#include "core/ui/tema.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>

class TstTema : public QObject
{
    Q_OBJECT

private slots:
    void renkAdlari();
    void stilAdlariDoldurur();
    void qtRenkleriOlduguGibiOkur();
    void ortakStillerOkunur();
};

// The theme colours the program names, and a table every style sheet can look names up in: each name
// once, and only of the characters a style sheet's "@name" is read up to.
void TstTema::renkAdlari()
{
    QCOMPARE(KxTema::renk(u"koyuMavi"), QColor(25, 61, 82));
    QCOMPARE(KxTema::renk(u"parlakMavi"), QColor(6, 169, 227));
    QCOMPARE(KxTema::renk(u"kirmiziTuruncu"), QColor(255, 60, 0));
    QCOMPARE(KxTema::renk(u"celikMavi"), QColor(83, 131, 166));

    QSet<QString> adlar;
    for (const KxTema::Renk &r : KxTema::renkler) {
        const QString ad = QStringView(r.ad).toString();
        QVERIFY2(!adlar.contains(ad), qPrintable(ad + " twice"));
        adlar.insert(ad);
        QVERIFY2(!ad.isEmpty() && std::all_of(r.ad.begin(), r.ad.end(), KxTema::detay::adHarfi),
                 qPrintable(ad));
        QVERIFY2(r.renk.isValid(), qPrintable(ad));
    }
}

// Every "@name" becomes its colour, read up to the whole name (a name that begins another is not taken
// for it); the rest of the text, selectors and placeholders included, stays as written.
void TstTema::stilAdlariDoldurur()
{
    const struct
    {
        KxTema::Sablon sablon;
        const char *beklenen;
    } durumlar[] = {
        {u"", ""},
        {u"QLabel { color: white; }", "QLabel { color: white; }"},
        {u"color: @koyuMavi;", "color: #193d52;"},
        {u"@koyuMavi", "#193d52"},
        {u"border: 1px solid @parlakMavi", "border: 1px solid #06a9e3"},
        {u"background: @parlakMaviSaydam; color: @parlakMavi;",
         "background: rgba(6, 169, 227, 150); color: #06a9e3;"},
        {u"#btnNakit { background: @nakit; border-color: @nakitKenari; }",
         "#btnNakit { background: #2e7d32; border-color: #1b5e20; }"},
        {u"stop:0 @koyuMavi, stop:1 @celikMavi)", "stop:0 #193d52, stop:1 #5383a6)"},
        {u"#%1 { background: %2; color: @kirmiziTuruncu }", "#%1 { background: %2; color: #ff3c00 }"},
        {u"@sayfaGolgesi@beyazGuclu", "rgba(0, 0, 0, 90)rgba(255, 255, 255, 90)"},
    };
    for (const auto &d : durumlar)
        QCOMPARE(KxTema::stil(d.sablon), QString::fromLatin1(d.beklenen));
}

// Qt's style sheets read every colour as the theme holds it, the see-through ones with their alpha.
void TstTema::qtRenkleriOlduguGibiOkur()
{
    for (const KxTema::Renk &r : KxTema::renkler) {
        QLabel etiket;
        etiket.setStyleSheet(QStringLiteral("QLabel { color: ") + KxTema::css(r.renk) +
                             QStringLiteral("; }"));
        etiket.ensurePolished();
        QCOMPARE(etiket.palette().color(QPalette::WindowText), r.renk);
    }
}

// The shared style sheets are ones Qt can read: it warns of any it cannot.
void TstTema::ortakStillerOkunur()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("stylesheet"), QRegularExpression::CaseInsensitiveOption));
    const QString stiller[] = {
        KxTema::izgaraBasligi(u"font-weight: bold; padding: 6px;"),
        KxTema::sepetTablosu(u"selection-color: palette(highlighted-text);"),
        KxTema::girisKutusu(u"QComboBox, QLineEdit", u"font-size: 16px; background: white;"),
        KxTema::odakKenari(u"QLineEdit"),
        KxTema::acilirOk(u"QComboBox, #cbTerazi", 28, 16),
        KxTema::ayracliAcilirOk(u"QComboBox, QDateTimeEdit", 32),
        KxTema::menu(17, u"10px 28px 10px 52px", true),
        KxTema::beyazDugme(u"QPushButton, QToolButton", u"font-size: 16px;"),
        KxTema::ustSerit(),
    };
    for (const QString &s : stiller) {
        QWidget pencere;
        pencere.setStyleSheet(s);
        auto *kutu = new QComboBox(&pencere);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QVERIFY(!kutu->grab().isNull());
    }
    QTableView liste;
    KxTema::listeyiBoya(&liste, u"border: 1px solid @cizgi;", u"font-size: 12px;");
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QCOMPARE(liste.palette().color(QPalette::Inactive, QPalette::Highlight), KxTema::renk(u"listeSecimi"));
}

QTEST_MAIN(TstTema)
#include "tst_tema.moc"
