#pragma once

#include "core/text/para.h"

#include <QDialog>
#include <QLineEdit>

class QAbstractButton;
class QAction;
class QLabel;
class QPushButton;

// The value box of the keypad: one number, typed or put in by the keypad's buttons. It keeps what was
// entered (digits and at most one decimal comma) and shows it in the mode's display format while
// editing, so "1.234,5₺" stays readable as the cashier types. Every edit reports degisti, also when
// the text comes out the same, since the keypad's state depends on the act, not on the text.
class KxSayiKutusu : public QLineEdit
{
    Q_OBJECT
public:
    enum class Kip
    {
        Para,
        Miktar,
        Duz
    };

    explicit KxSayiKutusu(QWidget *parent = nullptr);

    void kipAta(Kip kip);
    Kip kip() const { return m_kip; }

    double deger() const;
    void degerAta(double deger);
    // The clear key: the value is 0, and the next digit replaces it.
    void temizle();
    // Puts digits, "00" or "," at the caret; a selection is replaced. A money amount takes at most two
    // decimals, a quantity three.
    void ekle(const QString &parca);
    // Removes the last character.
    void geriSil();
    QString girilen() const { return m_girilen; }

signals:
    void degisti();
    void onayIstendi();

protected:
    void keyPressEvent(QKeyEvent *olay) override;

private:
    void goster();

    Kip m_kip = Kip::Miktar;
    QString m_girilen; // digits with "," as the decimal mark, as entered
};

// The touch keypad for one number: a money amount, a quantity or a numeric password.
class TDovrakMiktar : public QDialog
{
    Q_OBJECT
public:
    // Prepares the dialog as kxSayiGirisi opens it; it is not shown yet.
    TDovrakMiktar(bool para, const QString &istem, bool sifre, double ilkDeger, QWidget *parent = nullptr);

    double deger() const;
    // The value as the mode holds it: whole kuruş or whole thousandths, exactly as typed.
    KxKurus tutar() const;
    KxMiktar miktar() const;
    // The largest amount OK takes in money mode (the till's largest price unless set).
    void azamiTutarAta(KxKurus azami) { m_azamiTutar = azami; }
    QString degerMetni() const; // the value box's text as shown
    bool sifreGorunur() const;
    bool ilkGiris() const { return m_ilkGiris; }
    double sonEklenen() const { return m_sonEklenen; }
    // A control of the keypad by its name ("btnOk", "AdvGlowButton3", "ceMiktar", ...).
    QWidget *kontrol(const QString &ad) const;

protected:
    void showEvent(QShowEvent *olay) override;

private slots:
    void FormShow();
    void ceMiktarChange();
    void AdvGlowButton3Click();
    void AdvGlowButton6Click();
    void btnRakamClick();
    void AdvGlowButton7Click();
    void AdvGlowButton19Click();
    void btnOkClick();
    void btnKapatClick();
    void aaCloseExecute();

private:
    QPushButton *dugme(const QString &ad, int sutun, int satir, int genislik = 1, int yukseklik = 1);
    void degerSinirla(double deger);

    QWidget *Panel3 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnKapat = nullptr;
    KxSayiKutusu *ceMiktar = nullptr;
    QLineEdit *eSifre = nullptr;
    QPushButton *btnOk = nullptr;
    QAction *aaClose = nullptr;
    QList<QPushButton *> m_hazirDegerler; // the four presets
    bool m_ilkGiris = false;
    double m_sonEklenen = 0.0;
    KxKurus m_azamiTutar = kxAzamiFiyatKurus;
};

// Opens the keypad modally; returns the entered number after OK, the initial value otherwise.
// The window caption tells the mode: "Parasal Giriş", "Miktar Girişi" or "Şifre Girişi".
double kxSayiGirisi(bool para, const QString &istem, bool sifre, double ilkDeger);

// The keypad in money mode: an amount in whole kuruş, at most `azami` (OK refuses more with a
// balloon); the initial amount when cancelled.
KxKurus kxTutarGirisi(const QString &istem, KxKurus ilk, KxKurus azami = kxAzamiFiyatKurus);
// The keypad in quantity mode: whole thousandths, within the till's quantity limit; the initial
// quantity when cancelled.
KxMiktar kxMiktarGirisi(const QString &istem, KxMiktar ilk);
