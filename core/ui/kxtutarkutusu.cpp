#include "core/ui/kxtutarkutusu.h"

#include "core/base/kxmessages.h"
#include "core/ui/kxokuyucu.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

KxTutarKutusu::KxTutarKutusu(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // A scanned code is never an amount.
    kxOkutmayaKapat(this);
    goster();
}

void KxTutarKutusu::tutarAta(KxKurus tutar)
{
    m_tutar = tutar;
    m_yazilan =
        tutar.sifirMi() ? QString() : tutar.noktaliMetin().replace(QLatin1Char('.'), QLatin1Char(','));
    goster();
    emit degisti(m_tutar);
}

void KxTutarKutusu::goster()
{
    setText(hasFocus() && !isReadOnly() ? m_yazilan : m_tutar.bicimli());
    if (m_yaziBoyu > 0)
        kxKutuYazisiniSigdir(*this, m_yaziBoyu);
}

void KxTutarKutusu::yaziBoyuAta(int piksel)
{
    m_yaziBoyu = piksel;
    goster();
}

void KxTutarKutusu::resizeEvent(QResizeEvent *olay)
{
    QLineEdit::resizeEvent(olay);
    if (m_yaziBoyu > 0)
        kxKutuYazisiniSigdir(*this, m_yaziBoyu);
}

void kxKutuYazisiniSigdir(QLineEdit &kutu, int enBuyukPiksel)
{
    QStyleOptionFrame secenek;
    secenek.initFrom(&kutu);
    secenek.rect = kutu.rect();
    secenek.lineWidth =
        kutu.hasFrame() ? kutu.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &secenek, &kutu) : 0;
    const QMargins kenar = kutu.textMargins();
    // The line edit keeps 2 pixels each side of its text, and the caret needs one more.
    const int yer = kutu.style()->subElementRect(QStyle::SE_LineEditContents, &secenek, &kutu).width() -
                    kenar.left() - kenar.right() - 6;
    QFont yazi = kutu.font();
    int piksel = qMax(8, enBuyukPiksel);
    yazi.setPixelSize(piksel);
    while (piksel > 8 && yer > 0 && QFontMetrics(yazi).horizontalAdvance(kutu.text()) > yer)
        yazi.setPixelSize(--piksel);
    if (kutu.font() != yazi)
        kutu.setFont(yazi);
}

void KxTutarKutusu::yazilanAta(const QString &yazilan)
{
    // Pasted text comes here too: a sign or a blank has no place in an amount received.
    const bool rakamVirgul = std::all_of(yazilan.cbegin(), yazilan.cend(), [](QChar c) {
        return c == QLatin1Char(',') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
    const std::optional<KxKurus> t =
        yazilan.isEmpty() || yazilan == QLatin1String(",") ? KxKurus() : KxKurus::metindenOku(yazilan);
    if (!rakamVirgul || !t || *t > m_azami) {
        kxMesaj(QStringLiteral("Tutar en çok iki ondalık haneyle, %1 ile %2 arasında girilir !")
                    .arg(KxKurus().bicimli(), m_azami.bicimli()),
                QString(), this, 3);
        return;
    }
    m_yazilan = yazilan;
    m_tutar = *t;
    goster();
    emit degisti(m_tutar);
}

// Text that arrives whole (pasted, or from an input method) is taken as if its keys were typed.
void KxTutarKutusu::metinGeldi(const QString &gelen)
{
    const QString metin = gelen.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
    if (metin.isEmpty())
        return; // an input method's text still being composed, or an empty clipboard
    const QString temel = m_yenidenYaz || hasSelectedText() ? QString() : m_yazilan;
    m_yenidenYaz = false;
    yazilanAta(temel == QLatin1String("0") ? metin : temel + metin);
    goster();
}

void KxTutarKutusu::inputMethodEvent(QInputMethodEvent *olay)
{
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(olay);
        return;
    }
    metinGeldi(olay->commitString());
    olay->accept();
}

void KxTutarKutusu::keyPressEvent(QKeyEvent *olay)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(olay);
        return;
    }
    if (olay->matches(QKeySequence::Paste)) {
        metinGeldi(QGuiApplication::clipboard()->text());
        olay->accept();
        return;
    }
    const int tus = olay->key();
    const QString metin = olay->text();
    // The whole amount is replaced after a tap or when the focus arrived, or when it is selected.
    const QString temel = m_yenidenYaz || hasSelectedText() ? QString() : m_yazilan;
    m_yenidenYaz = false;
    if (metin.size() == 1 && metin.at(0).isDigit() && metin.at(0).unicode() < 128) {
        yazilanAta(temel == QLatin1String("0") ? metin : temel + metin);
    } else if (metin == QLatin1String(",") || metin == QLatin1String(".")) {
        if (!temel.contains(QLatin1Char(',')))
            yazilanAta((temel.isEmpty() ? QStringLiteral("0") : temel) + QLatin1Char(','));
    } else if (tus == Qt::Key_Backspace) {
        yazilanAta(hasSelectedText() ? QString() : m_yazilan.chopped(qMin<qsizetype>(1, m_yazilan.size())));
    } else if (tus == Qt::Key_Delete) {
        yazilanAta(QString());
    } else if (tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Tab ||
               tus == Qt::Key_Backtab || tus == Qt::Key_Escape ||
               (olay->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shortcuts go on to the window; an edit of the line's own (cut, undo, delete a word) would
        // change the text shown but not the amount, so the amount is shown again.
        const QString once = text();
        QLineEdit::keyPressEvent(olay);
        if (text() != once)
            goster();
        return;
    }
    // Every other key is refused: the box holds an amount and nothing else.
    olay->accept();
}

void KxTutarKutusu::mousePressEvent(QMouseEvent *olay)
{
    QLineEdit::mousePressEvent(olay);
    m_yenidenYaz = true;
    // Queued: the press places the caret first.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void KxTutarKutusu::focusInEvent(QFocusEvent *olay)
{
    QLineEdit::focusInEvent(olay);
    m_yenidenYaz = true;
    goster();
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void KxTutarKutusu::focusOutEvent(QFocusEvent *olay)
{
    QLineEdit::focusOutEvent(olay);
    goster();
}
