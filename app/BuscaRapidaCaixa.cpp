#include "BuscaRapidaCaixa.h"

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

constexpr int ColunaItem = 2;

} // namespace

TBuscaRapidaCaixa::TBuscaRapidaCaixa(QWidget* parent)
    : QLineEdit(parent)
    , m_modelo(new QStandardItemModel(0, 3, this))
    , m_completer(new QCompleter(this))
    , m_lista(new QTreeView) {
    setClearButtonEnabled(true);
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->header()->hide();
    m_lista->header()->setStretchLastSection(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The box does the finding; the completer only shows the rows and moves through them.
    m_completer->setModel(m_modelo);
    m_completer->setPopup(m_lista);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->setWidget(this);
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

int TBuscaRapidaCaixa::Linhas() const {
    return m_modelo->rowCount();
}

void TBuscaRapidaCaixa::Atualiza(const QString& texto) {
    m_modelo->removeRows(0, m_modelo->rowCount());
    const QList<TBuscaRapida::TResultado> achados =
        Procura ? Procura(texto) : QList<TBuscaRapida::TResultado>{};
    for (const TBuscaRapida::TResultado& r : achados)
        m_modelo->appendRow({new QStandardItem(r.numero),
                             new QStandardItem(TextoTipo ? TextoTipo(r) : r.dono),
                             new QStandardItem(r.item)});
    if (achados.isEmpty()) {
        m_lista->hide();
        return;
    }
    // As wide as the rows need, and no narrower than the box.
    int largura = 2 * m_lista->frameWidth() + m_lista->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        m_lista->resizeColumnToContents(c);
        m_lista->setColumnWidth(c, m_lista->columnWidth(c) + 12);
        largura += m_lista->columnWidth(c);
    }
    QRect r = rect();
    r.setWidth(std::max(r.width(), largura));
    m_completer->complete(r);
    m_lista->setCurrentIndex({});
}

void TBuscaRapidaCaixa::Escolhe(int linha) {
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    const QString item = m_modelo->item(linha, ColunaItem)->text();
    m_lista->hide();
    emit Escolhido(item);
}

void TBuscaRapidaCaixa::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (!text().isEmpty() || m_lista->isVisible())) {
        clear();
        m_modelo->removeRows(0, m_modelo->rowCount());
        m_lista->hide();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && !m_lista->isVisible() &&
        m_modelo->rowCount() > 0) {
        Atualiza(text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}
