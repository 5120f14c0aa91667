/*
 * Registers the two named connections, owns four shared work queries, and publishes the single
 * data module through a file-scope pointer. Free functions use that pointer to hand out the
 * queries by member pointer. KxIsSorgusuTutma marks a query with a dynamic property while it
 * lives, and asking for or holding a marked query throws KxHata. DBUpdateMSSQL reads one engine's
 * numbered scripts from resources.
 */
#include "core/db/tdm.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"

#include <QFile>
#include <QSqlDatabase>

namespace {

// Set once the queries exist, and cleared only by the module it points to, so destroying another
// instance leaves it alone.
TDM *g_dm = nullptr;

// The mark a held query carries, on the query itself so it goes with it.
constexpr char tutuluyor[] = "kxTutuluyor";

void tutulmuyorsa(const KxSorgu &sorgu)
{
    if (sorgu.property(tutuluyor).toBool())
        throw KxHata(QStringLiteral("Paylaşılan iş sorgusu, onu tutan iş bitmeden yeniden istendi."));
}

// Takes a TDM getter as a member pointer, so the four public functions share the null check and
// the held check.
KxSorgu &sorguAl(KxSorgu *(TDM::*uye)() const)
{
    if (!g_dm)
        throw KxHata(QStringLiteral("Veri modülü oluşturulmadı."));
    KxSorgu &sorgu = *(g_dm->*uye)();
    tutulmuyorsa(sorgu);
    return sorgu;
}

} // namespace

TDM::TDM(QObject *parent) : QObject(parent)
{
    DataModuleCreate();
}

TDM::~TDM()
{
    if (g_dm == this)
        g_dm = nullptr;
}

void TDM::DataModuleCreate()
{
    // Both connections exist from the start, closed; the sign-in gives them their engine.
    for (const QString &ad : {kxAnaDBAdi, kxMasterDBAdi}) {
        if (!QSqlDatabase::contains(ad))
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
    }
    m_master = new KxSorgu(this, kxMasterDBAdi);
    m_is1 = new KxSorgu(this, kxAnaDBAdi);
    m_is2 = new KxSorgu(this, kxAnaDBAdi);
    m_is3 = new KxSorgu(this, kxAnaDBAdi);
    g_dm = this;
}

TDM *TDM::ornek()
{
    return g_dm;
}

QList<KxBetik> TDM::DBUpdateMSSQL(KxMotor motor)
{
    const QString klasor =
        motor == KxMotor::SQLite ? QStringLiteral(":/sql/sqlite/") : QStringLiteral(":/sql/postgresql/");
    QList<KxBetik> liste;
    // Stops at the first missing number: if 000 to 004 and 006 are present, 006 is never read.
    for (int n = 0;; ++n) {
        const QString ad = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        QFile f(klasor + ad + QStringLiteral(".sql"));
        if (!f.open(QIODevice::ReadOnly))
            break;
        liste.append({ad, QString::fromUtf8(f.readAll())});
    }
    return liste;
}

KxSorgu &kxIsSorgusu1()
{
    return sorguAl(&TDM::isSorgusu1);
}

KxSorgu &kxIsSorgusu2()
{
    return sorguAl(&TDM::isSorgusu2);
}

KxSorgu &kxIsSorgusu3()
{
    return sorguAl(&TDM::isSorgusu3);
}

KxSorgu &kxMasterSorgusu()
{
    return sorguAl(&TDM::masterSorgusu);
}

KxIsSorgusuTutma::KxIsSorgusuTutma(KxSorgu &sorgu)
{
    tutulmuyorsa(sorgu);
    sorgu.setProperty(tutuluyor, true);
    m_sorgu = &sorgu;
}

KxIsSorgusuTutma::~KxIsSorgusuTutma()
{
    if (m_sorgu)
        m_sorgu->setProperty(tutuluyor, QVariant());
}
