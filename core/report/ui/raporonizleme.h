#pragma once

#include "core/report/raporduzeni.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

// The preview window: one page at a time on a grey desk, zoom, page navigation, print, and export
// to PDF or Excel into "_Takas" (the file is then opened and its path told). What keeps the report
// from printing as meant (KxHazirRapor::sorunlar) is listed in a bar above the page.
class KxRaporOnizleme : public QDialog
{
    Q_OBJECT
public:
    KxRaporOnizleme(const KxHazirRapor &rapor, const QString &sablonAdi, QWidget *parent = nullptr);

    // Printer and copies for the print button (empty name: the default printer).
    void yaziciAta(const QString &yazici, int kopya);

    int sayfaNo() const { return m_sayfa; }
    int sayfaSayisi() const { return int(m_rapor.sayfalar.size()); }
    double yakinlik() const { return m_yakinlik; }
    void sayfayaGit(int sayfa);
    void yakinlikAta(double yakinlik); // 1.0 = real size on a 96 dpi screen
    void genisligeSigdir();
    void sayfayaSigdir();

public slots:
    void yazdir();
    void pdfeAktar();
    void excelAktar();

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void guncelle();

    KxHazirRapor m_rapor;
    QString m_sablonAdi;
    QString m_yazici;
    int m_kopya = 1;
    int m_sayfa = 0;
    double m_yakinlik = 1.0;
    enum class Sigdirma
    {
        Yok,
        Genislik,
        Sayfa
    } m_sigdirma = Sigdirma::Genislik;
    QScrollArea *m_alan = nullptr;
    QLabel *m_resim = nullptr;
    QLabel *m_sayfaEtiketi = nullptr;
    QLabel *m_yakinlikEtiketi = nullptr;
    QToolButton *m_ilk = nullptr;
    QToolButton *m_onceki = nullptr;
    QToolButton *m_sonraki = nullptr;
    QToolButton *m_son = nullptr;
    QToolButton *m_pdf = nullptr;
    QToolButton *m_excel = nullptr;
};
