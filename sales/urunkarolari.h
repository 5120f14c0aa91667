#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class KxArkaPlanSorgusu;
class KxHata;
class KxResimKutusu;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTimer;
class QToolButton;

// How often the wall looks for products changed on other tills.
inline constexpr int kxKaroYenilemeAraligiMs = 30000;
// The most tiles the wall reads: its design holds three columns of a hundred rows. A catalogue with
// every product marked for the sales screen then signs in as quickly as a small one; the tiles beyond
// come first in the list's order.
inline constexpr int kxAzamiKaroSayisi = 300;

// The name a tile shows: at most 20 characters, a longer name cut there and followed by "...".
QString kxKaroAdi(const QString &urunAdi);

// One product tile: white, the name at the top left, the price at the bottom centre, the picture
// centred at its own size. Its Tag (kxTag) is the product's ID.
class KxUrunKarosu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Genislik = 105;
    static constexpr int Yukseklik = 162;

    explicit KxUrunKarosu(QWidget *parent = nullptr);

    QString metin1() const { return m_metin1; } // the name
    QString metin2() const { return m_metin2; } // the price
    void metin1Ata(const QString &metin);
    void metin2Ata(const QString &metin);
    QPixmap resim() const { return m_resim; }
    void resimAta(const QPixmap &resim);

signals:
    void tiklandi(KxUrunKarosu *karo);

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    QString m_metin1;
    QString m_metin2;
    QPixmap m_resim;
    bool m_basili = false;
};

// The tile wall of the sales screen's left panel: one tile per product marked for the sales screen
// (Goster "E"), all in the one group "ÇOK SATILANLAR", ordered by group, order number and name. A
// touch writes the product's ID into the product-ID box, which adds it to the basket, and refreshes
// the tile's price. The wall fills the width it is given with whole tile columns and grows downwards.
class KxUrunKarolari : public QWidget
{
    Q_OBJECT
public:
    // stokIdKutusu: the hidden product-ID box of the basket; barkodKutusu gets the focus back after a
    // touch on the wall outside any tile.
    KxUrunKarolari(QLineEdit *stokIdKutusu, QWidget *barkodKutusu, QWidget *parent = nullptr);
    ~KxUrunKarolari() override;

    // Rebuilds the wall from the database: the first kxAzamiKaroSayisi products, read with their pictures
    // on a worker connection while the screen keeps running (the wall takes no touch meanwhile).
    // Everything is read before the wall changes: on a failure the wall stays as it was and KxHata says
    // so, with the database's reason.
    void UrunleriGoster();
    // Every kxKaroYenilemeAraligiMs on the shown wall of a signed-in till: rebuilds the wall when a
    // product on it, or one to come on it, was created, changed, hidden, deleted or given another
    // picture (on this till or another). A failure keeps the wall and says why in a balloon, once until
    // a refresh works again. True when the wall was rebuilt.
    bool DegistiyseYenile();
    // A touch on a tile.
    void UrunItemClick(KxUrunKarosu *karo);

    QList<KxUrunKarosu *> karolar() const { return m_karolar; }
    // The one group's caption; empty while the wall has no tile.
    QString grupBasligi() const { return m_grup; }
    int sutunSayisi() const;
    QMenu *pmTileControl() const { return m_menu; }
    // Touch scrolling: the scroll area's bar gives way to two large buttons over the wall's lower right
    // corner, shown while the wall is taller than the area; the wall keeps its whole width for tiles.
    void kaydirmaDugmeleriniKur(QScrollArea *alan);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // One tile as the database gives it: the product, the texts shown, and a stamp of its picture
    // (empty without one).
    struct Satir
    {
        int id = 0;
        QString ad;
        QString fiyat;
        QString resim;
        bool operator==(const Satir &) const = default;
    };
    // What the worker reads: the rows, and their pictures unless the rows are those of onceki.
    struct Okunan
    {
        QList<Satir> satirlar;
        QList<QImage> resimler;
        bool degisti = true;
    };
    // Reads on the worker, running the events until it is done; throws KxHata said as the wall's.
    Okunan oku(bool hepsi);
    static QString yenilenemedi(const QString &hata);
    void duvariKur(const QList<Satir> &satirlar, const QList<QPixmap> &resimler);
    void yerlestir();
    void temizle();

    QPointer<QLineEdit> m_stokIdKutusu;
    QPointer<QWidget> m_barkodKutusu;
    KxResimKutusu *imgUrunResmi = nullptr; // scratch picture box while the tiles are built
    QMenu *m_menu = nullptr;
    QPointer<QScrollArea> m_alan;
    QToolButton *m_yukari = nullptr;
    QToolButton *m_asagi = nullptr;
    void dugmeleriYerlestir();
    QList<KxUrunKarosu *> m_karolar;
    QList<Satir> m_satirlar; // what the tiles were built from
    QString m_grup;
    QTimer *m_yenileme = nullptr;
    QString m_yenilemeHatasi; // the last refresh's failure, until one works again
    KxArkaPlanSorgusu *m_okuyucu = nullptr;
    bool m_okuyor = false;
};
