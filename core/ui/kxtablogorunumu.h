#pragma once

#include "core/db/verimodeli.h"
#include "core/services/gridayar.h"

#include <QPointer>
#include <QTableView>

// Grid layouts of a QTableView: form caption = the title of the view's window, name = the view's
// object name, row height = the vertical header's default section size, columns by visual position.
// A column's field name is the dataset field when the model is a KxVeriModeli, else the model's
// horizontal header under kxAlanAdiRolu, else its display text.
class KxTabloGorunumu : public GridGorunumu
{
public:
    explicit KxTabloGorunumu(QTableView *gorunum);

    QString formBasligi() const override;
    QString ad() const override;
    int satirYuksekligi() const override;
    void satirYuksekligiAta(int piksel) override;
    int sutunSayisi() const override;
    QString alanAdi(int konum) const override;
    int genislik(int konum) const override;
    bool genislikAta(int konum, int piksel) override;
    bool tasi(int konum, int yeniKonum) override;

    // The header role a model may answer with the field name behind a column.
    static constexpr int kxAlanAdiRolu = ::kxAlanAdiRolu;

private:
    QPointer<QTableView> m_gorunum;
};
