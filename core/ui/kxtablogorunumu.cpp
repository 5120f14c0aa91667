/*
 * Lets saved grid layouts be read from and applied to a QTableView through the GridGorunumu calls.
 * The view is held by a guarded pointer, so once it is gone every getter returns an empty text or
 * 0 and every setter does nothing. Callers pass columns by visual position, and each method except
 * tasi maps that position to the model's logical column through the horizontal header. A moved
 * column therefore keeps its own width and field name.
 */
#include "core/ui/kxtablogorunumu.h"

#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"

#include <QHeaderView>

KxTabloGorunumu::KxTabloGorunumu(QTableView *gorunum) : m_gorunum(gorunum) {}

QString KxTabloGorunumu::formBasligi() const
{
    return m_gorunum ? m_gorunum->window()->windowTitle() : QString();
}

QString KxTabloGorunumu::ad() const
{
    return m_gorunum ? m_gorunum->objectName() : QString();
}

int KxTabloGorunumu::satirYuksekligi() const
{
    return m_gorunum ? m_gorunum->verticalHeader()->defaultSectionSize() : 0;
}

void KxTabloGorunumu::satirYuksekligiAta(int piksel)
{
    // A zero or negative height is ignored, so the current default row height stays.
    if (m_gorunum && piksel > 0)
        m_gorunum->verticalHeader()->setDefaultSectionSize(piksel);
}

int KxTabloGorunumu::sutunSayisi() const
{
    return m_gorunum ? m_gorunum->horizontalHeader()->count() : 0;
}

QString KxTabloGorunumu::alanAdi(int konum) const
{
    // Once the view is gone, sutunSayisi returns 0, so this check also keeps m_gorunum from being
    // dereferenced below.
    if (konum < 0 || konum >= sutunSayisi())
        return {};
    // For example, if logical column 3 was dragged to the front, logicalIndex(0) returns 3.
    const int sutun = m_gorunum->horizontalHeader()->logicalIndex(konum);
    const QAbstractItemModel *model = m_gorunum->model();
    if (const auto *veriModeli = qobject_cast<const KxVeriModeli *>(model)) {
        const KxVeriKumesi *veri = veriModeli->veriKumesi();
        // A column past the dataset's fields falls through to the header roles below.
        if (veri && sutun < veri->alanSayisi())
            return veri->alanAdi(sutun);
    }
    const QVariant alan = model->headerData(sutun, Qt::Horizontal, kxAlanAdiRolu);
    if (alan.isValid())
        return alan.toString();
    return model->headerData(sutun, Qt::Horizontal, Qt::DisplayRole).toString();
}

int KxTabloGorunumu::genislik(int konum) const
{
    if (konum < 0 || konum >= sutunSayisi())
        return 0;
    const QHeaderView *baslik = m_gorunum->horizontalHeader();
    return baslik->sectionSize(baslik->logicalIndex(konum));
}

bool KxTabloGorunumu::genislikAta(int konum, int piksel)
{
    // A width of 0 is accepted and a negative one is refused.
    if (konum < 0 || konum >= sutunSayisi() || piksel < 0)
        return false;
    QHeaderView *baslik = m_gorunum->horizontalHeader();
    baslik->resizeSection(baslik->logicalIndex(konum), piksel);
    return true;
}

bool KxTabloGorunumu::tasi(int konum, int yeniKonum)
{
    const int sayi = sutunSayisi();
    if (konum < 0 || konum >= sayi || yeniKonum < 0 || yeniKonum >= sayi)
        return false;
    // moveSection works on visual positions, so unlike the other column methods no logicalIndex
    // mapping is needed here.
    m_gorunum->horizontalHeader()->moveSection(konum, yeniKonum);
    return true;
}
