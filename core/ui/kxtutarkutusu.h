#pragma once

#include "core/text/para.h"

#include <QLineEdit>

// A box for an amount of money in whole kuruş. While the cashier types it holds the text as typed
// ("12,5"; "," and "." are the decimal mark, at most two decimals, no grouping); otherwise it shows the
// amount in the money format ("1.234,50₺"). Every tap selects the whole text, also when the box already
// has the focus, so typing always replaces the amount rather than running on after it.
class KxTutarKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit KxTutarKutusu(QWidget *parent = nullptr);

    KxKurus tutar() const { return m_tutar; }
    void tutarAta(KxKurus tutar);

    // The largest amount it takes; a key that would go beyond it, or add a third decimal, is refused.
    void azamiAta(KxKurus azami) { m_azami = azami; }
    // The type size the amount is shown in; a longer amount is drawn smaller, never cut.
    void yaziBoyuAta(int piksel);

signals:
    // After every change of the amount, typed or set.
    void degisti(KxKurus tutar);

protected:
    void resizeEvent(QResizeEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void inputMethodEvent(QInputMethodEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void focusInEvent(QFocusEvent *olay) override;
    void focusOutEvent(QFocusEvent *olay) override;

private:
    void goster();
    void yazilanAta(const QString &yazilan);
    void metinGeldi(const QString &gelen);

    KxKurus m_tutar;
    KxKurus m_azami = KxKurus::kurustan(99999999999999);
    QString m_yazilan;         // the amount as typed while editing
    bool m_yenidenYaz = false; // the next key starts a new amount (after a tap or the focus arriving)
    int m_yaziBoyu = 0;        // 0: the type is left as it is
};

// Sets the box's type to the largest size up to enBuyukPiksel (at least 8) at which its whole text fits
// between its margins.
void kxKutuYazisiniSigdir(QLineEdit &kutu, int enBuyukPiksel);
