#pragma once

#include <QMainWindow>

class QStackedWidget;

// The sales screen: the program's main window. Its first page is the sign-in page.
class TSatisEkrani : public QMainWindow
{
    Q_OBJECT
public:
    explicit TSatisEkrani(QWidget *parent = nullptr);

    static QString baslik();

private:
    QStackedWidget *m_sayfalar = nullptr;
    QWidget *m_tsGirisEkrani = nullptr;
};
