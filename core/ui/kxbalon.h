#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPainterPath;

// A balloon hint pointing at a control: a small frameless popup with a tail, a header with an icon and
// the text, at most 500 wide. It takes no focus, blocks nothing and disappears after its duration or
// when clicked. One balloon is shown at a time; a new one replaces the last.
class TkxBalon : public QWidget
{
    Q_OBJECT
public:
    TkxBalon(QWidget *kontrol, const QString &baslik, const QString &mesaj, int resimTuru, int sure);

    static TkxBalon *goster(QWidget *kontrol, const QString &baslik, const QString &mesaj, int resimTuru,
                            int sure);
    static QPointer<TkxBalon> sonBalon();

    QString baslik() const;
    QString mesaj() const;
    // True when the tail points up (the balloon stands below the control).
    bool altta() const { return m_altta; }

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;

private:
    void yerlestir(QWidget *kontrol);
    QPainterPath balonYolu() const;

    QLabel *m_baslik = nullptr;
    QLabel *m_mesaj = nullptr;
    bool m_altta = true;
    int m_kuyrukX = 30;
};
