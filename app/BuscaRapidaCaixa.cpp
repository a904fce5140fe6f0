#include "BuscaRapidaCaixa.h"

#include "Idioma.h"
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

constexpr int Colunas = 3;
constexpr int MaximoLinhas = 100;
constexpr int Folga = 12; // between columns

const idioma::TTexto NomeLista{u"Sugestões"_s, u"Suggestions"_s, u"Sugerencias"_s};

} // namespace

TBuscaRapidaCaixa::TBuscaRapidaCaixa(QWidget* parent)
    : QLineEdit(parent)
    , m_modelo(new TBuscaRapidaModelo(this))
    , m_completer(new QCompleter(this))
    , m_lista(new QTreeView) {
    setClearButtonEnabled(true);
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->header()->hide();
    m_lista->header()->setStretchLastSection(false);
    m_lista->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The box does the finding; the completer only shows the rows and moves through them.
    m_completer->setModel(m_modelo);
    m_completer->setPopup(m_lista);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->setWidget(this);
    // Still a popup window, but the box's: a screen reader then finds the list under the box.
    m_lista->setParent(this);
    m_lista->setWindowFlag(Qt::Popup);
    connect(this, &QLineEdit::textEdited, this, &TBuscaRapidaCaixa::Atualiza);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& i) {
                const auto* proxy = qobject_cast<const QAbstractProxyModel*>(i.model());
                Escolhe(proxy ? proxy->mapToSource(i).row() : i.row());
            });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // With a row highlighted the completer picks it; otherwise Enter takes the first.
        if (!m_lista->isVisible() || !m_lista->currentIndex().isValid())
            Escolhe(0);
    });
}

void TBuscaRapidaCaixa::Liga(TBuscaRapidaPreparada* indice) {
    m_indice = indice;
    // A key typed while it was being prepared gets its answer now.
    connect(indice, &TBuscaRapidaPreparada::Mudou, this, [this] {
        if (hasFocus() && !text().isEmpty())
            Atualiza(text());
        else
            Fecha();
    });
}

int TBuscaRapidaCaixa::Linhas() const {
    return m_modelo->Aviso() ? 0 : m_modelo->rowCount();
}

int TBuscaRapidaCaixa::LinguaAtual() const {
    return Lingua ? std::max(Lingua(), 0) : 0;
}

void TBuscaRapidaCaixa::Fecha() {
    m_lista->hide();
    m_modelo->Limpa();
    setAccessibleDescription({});
}

void TBuscaRapidaCaixa::MedeColunas(const TBuscaRapida& indice, int lingua) {
    const QFontMetrics fm(m_lista->font());
    const int margem =
        2 * (m_lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lista) + 1);
    m_largura = 0;
    for (int c = 0; c < Colunas; ++c) {
        int largura = 0;
        for (const QString& t : indice.MaisLargos(c, lingua))
            largura = std::max(largura, fm.horizontalAdvance(t));
        m_lista->setColumnWidth(c, largura + margem + Folga);
        m_largura += m_lista->columnWidth(c);
    }
}

void TBuscaRapidaCaixa::Atualiza(const QString& texto) {
    const int lingua = LinguaAtual();
    m_modelo->DefineLingua(lingua);
    m_lista->setAccessibleName(NomeLista.Em(lingua));
    const std::shared_ptr<const TBuscaRapida> indice = m_indice ? m_indice->Indice() : nullptr;
    const bool preparando = m_indice && m_indice->estado() == TBuscaRapidaPreparada::Estado::Preparando;
    if (TBuscaRapida::Normaliza(texto).isEmpty() || (!indice && !preparando)) {
        Fecha();
        return;
    }
    int largura = 0;
    if (!indice) {
        const QString aviso = TBuscaRapidaPreparada::TextoPreparando(lingua);
        m_modelo->MostraAviso(aviso);
        m_lista->setFirstColumnSpanned(0, {}, true);
        setAccessibleDescription(aviso);
        largura = QFontMetrics(m_lista->font()).horizontalAdvance(aviso) + 2 * Folga;
    } else {
        m_modelo->Mostra(indice, texto, MaximoLinhas);
        setAccessibleDescription({});
        if (m_modelo->rowCount() == 0) {
            m_lista->hide();
            return;
        }
        // Sized once per catalogue and language, not per key.
        if (m_medido.lock() != indice || m_linguaMedida != lingua) {
            MedeColunas(*indice, lingua);
            m_medido = indice;
            m_linguaMedida = lingua;
        }
        largura = m_largura;
    }
    // As wide as the rows need, and no narrower than the box.
    largura += 2 * m_lista->frameWidth() + m_lista->verticalScrollBar()->sizeHint().width();
    QRect r = rect();
    r.setWidth(std::max(r.width(), largura));
    m_completer->complete(r);
    m_lista->setCurrentIndex({});
}

void TBuscaRapidaCaixa::Escolhe(int linha) {
    const QString item = m_modelo->Item(linha);
    if (item.isEmpty())
        return;
    m_lista->hide();
    emit Escolhido(item);
}

void TBuscaRapidaCaixa::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (text().isEmpty() && !m_lista->isVisible())
            break;
        clear();
        Fecha();
        event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // The arrows open the list again; they never move on to another control.
        if (!m_lista->isVisible() && !text().isEmpty())
            Atualiza(text());
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QLineEdit::keyPressEvent(event);
        // A highlighted row is the completer's to pick; else Enter has been a pick of the first
        // row, never a press of the window's buttons.
        event->setAccepted(!m_lista->isVisible() || !m_lista->currentIndex().isValid());
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void TBuscaRapidaCaixa::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    // The list's window made with the box's, not on the first key.
    m_lista->ensurePolished();
    m_lista->winId();
}

void TBuscaRapidaCaixa::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Ahead of the window's key preview, which would move the focus on arrows and Enter.
    qApp->installEventFilter(this);
}

void TBuscaRapidaCaixa::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        qApp->removeEventFilter(this);
    QLineEdit::focusOutEvent(event);
}

bool TBuscaRapidaCaixa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        switch (tecla->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
                break;
            keyPressEvent(tecla);
            return true;
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}
