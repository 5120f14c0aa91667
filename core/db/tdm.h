#pragma once

#include "core/base/resimlistesi.h"
#include "core/db/veritabani.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class KxSorgu;

// One numbered schema-upgrade script: its name ("000".."008") and its text for one engine.
struct KxBetik
{
    QString ad;
    QString metin;
};

// The data module: created first, lives until the program ends. It registers the two connections
// (closed until the sign-in connects them) and owns the four shared work queries that the routines
// borrow: the master work query on MasterDB and the first, second and third on AnaDB. A routine that
// borrows one closes it and replaces its text; nothing left in it survives.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    static TDM *ornek(); // the one data module, or null before it is made

    KxSorgu *masterSorgusu() const { return m_master; }
    KxSorgu *isSorgusu1() const { return m_is1; }
    KxSorgu *isSorgusu2() const { return m_is2; }
    KxSorgu *isSorgusu3() const { return m_is3; }

    // The picture lists the program's windows take their pictures from (drawn once, program-wide).
    static KxResimListesi &Img32() { return ::Img32(); }
    static KxResimListesi &Img64() { return ::Img64(); }
    static KxResimListesi &Img128() { return ::Img128(); }

    // The upgrade scripts of an engine, "000" to "008", in order (position n holds script n).
    static QList<KxBetik> DBUpdateMSSQL(KxMotor motor);

private:
    void DataModuleCreate();

    KxSorgu *m_master = nullptr;
    KxSorgu *m_is1 = nullptr;
    KxSorgu *m_is2 = nullptr;
    KxSorgu *m_is3 = nullptr;
};

// The shared work queries, program-wide. Throws KxHata when no data module exists, or when the query is
// held (below).
KxSorgu &kxIsSorgusu1();
KxSorgu &kxIsSorgusu2();
KxSorgu &kxIsSorgusu3();
KxSorgu &kxMasterSorgusu();

// A routine's hold on a shared work query for as long as it keeps something there (a lock, rows still to
// be read) while it calls other code. Asking for that query meanwhile throws KxHata: under a second name
// it would be overwritten while its holder still relies on it. Holding a held query throws too.
class KxIsSorgusuTutma
{
public:
    explicit KxIsSorgusuTutma(KxSorgu &sorgu);
    ~KxIsSorgusuTutma();
    KxIsSorgusuTutma(const KxIsSorgusuTutma &) = delete;
    KxIsSorgusuTutma &operator=(const KxIsSorgusuTutma &) = delete;

private:
    QPointer<QObject> m_sorgu;
};
