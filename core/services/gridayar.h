#pragma once

#include <QString>

// What the grid-layout routines need of one grid view; the widgets library adapts QTableView to it.
class GridGorunumu
{
public:
    virtual ~GridGorunumu() = default;
    virtual QString formBasligi() const = 0; // caption of the form that owns the view
    virtual QString ad() const = 0;          // the view's own name
    virtual int satirYuksekligi() const = 0;
    virtual void satirYuksekligiAta(int piksel) = 0;
    virtual int sutunSayisi() const = 0;
    // Columns by display position (hidden ones included).
    virtual QString alanAdi(int konum) const = 0;
    virtual int genislik(int konum) const = 0;
    virtual bool genislikAta(int konum, int piksel) = 0;
    // Moves the column at one position to another; false when either lies outside the columns.
    virtual bool tasi(int konum, int yeniKonum) = 0;
};

// "GrdRH=<row height>|<field>=<width>|..." in section "GRID", key "<form caption>_<view name>".
QString kxGridAyarMetni(const GridGorunumu &gorunum);
// Both do nothing while the main connection is closed.
void kxGridAyarKaydet(const GridGorunumu &gorunum);
void kxGridAyarYukle(GridGorunumu &gorunum);
