#pragma once

#include "core/report/dizaynmodeli.h"
#include "core/report/raporduzeni.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QAction;
class QFormLayout;
class QLabel;
class QTreeWidget;

// The page of the designer: bands stacked with a caption strip each, objects drawn as they print.
// Objects are added (tool, then a click), selected, moved and resized with the mouse or the arrow
// keys, dropped in from the field list, and moved between bands; band heights are dragged at their
// lower edge. Everything goes through the model.
class KxDizaynKanvasi : public QWidget
{
    Q_OBJECT
public:
    explicit KxDizaynKanvasi(KxDizaynModeli *model, QWidget *parent = nullptr);

    void aracSec(std::optional<KxNesneTuru> tur); // the next click adds this kind of object
    std::optional<KxNesneTuru> arac() const { return m_arac; }
    void yakinlikAta(double yakinlik);
    double yakinlik() const { return m_yakinlik; }
    QSize sizeHint() const override;

    // Geometry (widget pixels), public for tests.
    double olcek() const; // pixels per mm
    QRectF bantAlani(int bant) const;
    QRectF nesneAlani(int bant, int nesne) const;
    int bantBul(const QPointF &nokta, bool seritDahil = true) const;

signals:
    void aracBitti();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void dragEnterEvent(QDragEnterEvent *olay) override;
    void dragMoveEvent(QDragMoveEvent *olay) override;
    void dropEvent(QDropEvent *olay) override;

private:
    enum class Surukleme
    {
        Yok,
        Tasi,
        Boyutla,
        BantYuksekligi
    };
    double bantUstu(int bant) const; // top of the band's area, in pixels
    QPointF mm(const QPointF &piksel, int bant) const;
    QRectF tutamak(const QRectF &nesne) const;

    KxDizaynModeli *m_model;
    std::optional<KxNesneTuru> m_arac;
    double m_yakinlik = 1.25;
    Surukleme m_surukleme = Surukleme::Yok;
    QPointF m_baslangic;
    QRectF m_ilkAlan;
    double m_ilkYukseklik = 0;
};

// The report designer (mode kxPtDizayn): tool bar, the datasets' fields to drop in, the page, and a
// property panel for the selected object, band or the page; undo/redo, preview with the live
// datasets, and save.
class KxRaporDizayn : public QDialog
{
    Q_OBJECT
public:
    KxRaporDizayn(const QString &yol, const QList<KxRaporVeriKumesi> &veriler, QWidget *parent = nullptr);

    KxDizaynModeli *model() const { return m_model; }
    KxDizaynKanvasi *kanvas() const { return m_kanvas; }

public slots:
    bool kaydet();
    void onizle();
    void reject() override; // asks to save changes first

private:
    void panelKur();
    void eylemleriGuncelle();
    void resimSec();
    void yazilaniUygula();

    KxDizaynModeli *m_model;
    QList<KxRaporVeriKumesi> m_veriler;
    KxDizaynKanvasi *m_kanvas;
    QTreeWidget *m_alanlar;
    QWidget *m_panel;
    QFormLayout *m_panelDuzeni = nullptr;
    QLabel *m_durum;
    QAction *m_geriAl;
    QAction *m_yinele;
    QAction *m_sil;
    bool m_panelKuruluyor = false;
};
