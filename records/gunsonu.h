#pragma once

#include "core/report/raporortak.h"

#include <QDateTime>
#include <QDialog>

class KxGunSonuVerisi;
class KxListeIzgarasi;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QToolButton;

// The end-of-day report: the completed sales of a date and time range totalled per product and per
// payment type on screen, and run through "gunsonu.fr3" as a preview, in the designer, or as a PDF
// mailed to an address the user confirms. Opened modally from the sales screen's menu.
class TGunSonu : public QDialog
{
    Q_OBJECT
public:
    explicit TGunSonu(QWidget *parent = nullptr);
    ~TGunSonu() override;

    KxGunSonuVerisi *veri() const { return m_veri; }
    KxListeIzgarasi *grUrunToplamlari() const { return m_grUrunToplamlari; }
    KxListeIzgarasi *grSatisToplamlari() const { return m_grSatisToplamlari; }

    // The four bottom buttons: "Ekranda Göster" refreshes; "Dizayn", "Önizleme" and "Mail Gönder" run
    // the report over the data of the last refresh, the totals narrowed to what their grids' filters
    // keep.
    void btnRaporClick(QToolButton *sender);
    void cbListelePropertiesChange();
    void btnKapatClick();
    // Refreshes when asked (or when nothing was refreshed yet), then runs the report in the mode.
    void RaporHazirla(TkxPrintType mod, const QDateTime &ilk, const QDateTime &son);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int sonuc) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void arayuzuKur();
    void FormCreate();
    void FormClose();
    void FormResize();
    void TarihAraligiAyarla();

    KxGunSonuVerisi *m_veri;
    KxListeIzgarasi *m_grUrunToplamlari = nullptr;
    KxListeIzgarasi *m_grSatisToplamlari = nullptr;
    QWidget *pnlUst = nullptr;
    QLabel *lblBaslik = nullptr;
    QToolButton *btnKapat = nullptr;
    QComboBox *cbListele = nullptr;
    QDateTimeEdit *dtpGunSonuIlkTarih = nullptr;
    QDateTimeEdit *dtpGunSonuSonTarih = nullptr;
    QToolButton *btnDizayn = nullptr;
    QToolButton *btnMail = nullptr;
    QToolButton *btnRapor = nullptr;
    QToolButton *btnOnizleme = nullptr;
    bool m_kapandi = false;
};
