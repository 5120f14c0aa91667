#pragma once

#include <QTableView>
#include <QVariantList>

class QLineEdit;
struct KxSorguSonucu;
class QStandardItemModel;

// The multi-column pick list that drops down under an edit (object name "cbMultiCombo", at most one per
// window, owned by the window and refilled by each call). Each row keeps its record's ID; the lookup
// column is the one that typing searches. A tap or Enter chooses the row under it, Esc or a tap outside
// closes the list, Backspace closes it and hands the keys back to the edit.
class KxCokSutunluAcilir : public QTableView
{
    Q_OBJECT
public:
    explicit KxCokSutunluAcilir(QWidget *sahip);

    QStandardItemModel *liste() const { return m_model; }
    int aramaSutunu() const { return m_aramaSutunu; }
    void aramaSutunuAta(int sutun) { m_aramaSutunu = sutun; }
    qint64 satirKimligi(int satir) const; // the row's ID (its Tag)
    int seciliSatir() const;              // -1 when none
    void satirSec(int satir);             // -1 clears the selection
    QString hucre(int satir, int sutun) const;
    int icerikGenisligi(int sutun) const { return sizeHintForColumn(sutun); } // widest text of a column

    // Lays the list under the edit and shows it.
    void ac(QWidget *edit, int satirYuksekligi);
    // Hides the list without running the close handler (a refill, or Backspace which ran it already).
    void sessizKapat();
    // A row chosen as a person would: the choice, then the list closes. The "more matched" row is
    // no choice: the list stays open.
    void sec(int satir);
    bool fazlaSatiriVar() const { return m_fazlaSatiri; }
    void fazlaSatiriAta(bool var) { m_fazlaSatiri = var; }

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    QStandardItemModel *m_model;
    int m_aramaSutunu = 0;
    bool m_sessiz = false;
    bool m_fazlaSatiri = false;
};

// Runs Sql (parameters filled by position, on the main connection) and drops its rows down under
// AcilacakEdit as a multi-column list. Choosing a row writes its ID into IDEdit, or, without one, its first
// column into the edit itself (unless the edit's "Tag" property is 10). A single row whose "Barkodu" equals
// the edit's text exactly is chosen at once without showing the list. Database errors reach the caller
// before anything changes. With azamiSatir above 0 the list shows at most that many rows; when the
// statement returned more, a last row that cannot be chosen says so and asks to type more. A statement
// that returned no row opens nothing and leaves the open flag off, so the same text asked again runs
// it again.
void kxSQLComboDoldurAcMulti(QWidget *AcilacakEdit, QLineEdit *IDEdit, const QString &Sql, bool BosEkle,
                             bool Konumlan, const QString &LookupCoumnName,
                             const QVariantList &parametreler = {}, int azamiSatir = 0);
// The same with the rows of Sql already read (a search run off the screen's thread).
void kxMultiComboGoster(QWidget *AcilacakEdit, QLineEdit *IDEdit, const KxSorguSonucu &sonuc,
                        const QString &Sql, const QVariantList &parametreler, bool BosEkle, bool Konumlan,
                        const QString &LookupCoumnName, int azamiSatir = 0);

// The text of the list's last row when more than `sinir` rows matched.
QString kxFazlaSonucMetni(int sinir);

// Program-wide state of the drop-down, read by the sales screen before it opens a new search: the open
// flag (on from a run that listed rows until a row is chosen, the list closes or Backspace is pressed in
// it) and the last statement run for it, with the parameter values it ran with.
bool kxMultiComboAcik();
QString kxMultiComboSonSql();
QVariantList kxMultiComboSonParametreler();
// Back to the start state (program end; tests).
void kxMultiComboDurumuTemizle();
