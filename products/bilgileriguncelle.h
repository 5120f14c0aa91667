#pragma once

#include "products/topluguncelleme.h"

#include <QDialog>
#include <QList>

class KxArkaPlanSorgusu;
class QButtonGroup;
class QProgressBar;
class QComboBox;
class KxSayiEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The bulk update window: one set of changes for every product the product card lists. The card hands
// over the listed IDs with UrunIDListesiAta, then opens it with kxFormGoster<TBilgileriGuncelle>.
class TBilgileriGuncelle : public QDialog
{
    Q_OBJECT
public:
    explicit TBilgileriGuncelle(QWidget *parent = nullptr);

    // The product IDs in the card's display order, taken by the next window made.
    static void UrunIDListesiAta(const QList<int> &idler);
    const QList<int> &urunIDListesi() const { return m_urunIDListesi; }
    void urunIDListesiAta(const QList<int> &idler) { m_urunIDListesi = idler; }

    // The changes the inputs ask for.
    KxTopluGuncelleme secimler() const;

    // Confirms, then runs the update off the screen's thread; the window closes when it is done.
    void btnGuncelleClick();
    void btnKapatClick();
    // The update is running: the inputs and the buttons are disabled, a moving bar is shown.
    bool calisiyor() const;

    QComboBox *cbGrubu = nullptr;
    QComboBox *cbBirimi = nullptr;
    QComboBox *cbBarkodTipi = nullptr;
    QLineEdit *eSiraNo = nullptr;
    QButtonGroup *rgSatisEkranindaGoster = nullptr;
    KxSayiEdit *ceKdvOrani = nullptr;
    KxSayiEdit *ceFiyat = nullptr;
    QComboBox *cbBarkodTipiToplu = nullptr;
    QLineEdit *eBarkod = nullptr;
    QLineEdit *eSiraNoToplu = nullptr;
    QPushButton *btnGuncelle = nullptr;
    QPushButton *btnKapat = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void arayuzuKur();
    // Refuses, with a balloon at the box, a percentage or amount that does not read or is beyond the
    // till's price limit.
    bool sayilarGecerli();
    void listeyiDoldur(QComboBox *kutu);
    void calismaKilidi(bool kilitli);

    QWidget *m_pnlSol = nullptr;
    QWidget *m_pnlSag = nullptr;
    QProgressBar *m_ilerleme = nullptr;
    KxArkaPlanSorgusu *m_isci = nullptr;

    QList<int> m_urunIDListesi;
};
