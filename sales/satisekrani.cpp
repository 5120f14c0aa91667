#include "sales/satisekrani.h"

#include <QStackedWidget>

TSatisEkrani::TSatisEkrani(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SatisEkrani"));
    setWindowTitle(baslik());
    m_sayfalar = new QStackedWidget(this);
    m_tsGirisEkrani = new QWidget(m_sayfalar);
    m_tsGirisEkrani->setObjectName(QStringLiteral("tsGirisEkrani"));
    m_sayfalar->addWidget(m_tsGirisEkrani);
    setCentralWidget(m_sayfalar);
    resize(1024, 768);
}

QString TSatisEkrani::baslik()
{
    return QStringLiteral("TORVEN Vedovize Dodod vs.1.03.01");
}
