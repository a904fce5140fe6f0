/*
 * Shows a dataset in a table view and keeps the grid's current row and the dataset's record in
 * step. Cells pass through a model that can lay a fixed column list over the dataset's fields, and
 * a delegate and a header give the window hooks to paint with. Each model reset applies widths and
 * visibility again, stretches one chosen column over the free width and refreshes an overlay view
 * that keeps the first columns in place. Focus changes decide whether a current cell exists and,
 * on leaving, whether a pending record is posted or cancelled.
 */
#include "uTopDBGrid.h"
#include "uForm.h"
#include "uMensagens.h"
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

void TPropriedadesTarnix::SetProximoControl(QWidget* control) {
    // Leaving the grid for the grid itself would lead nowhere. Null is accepted and makes
    // SaiDaGrade follow the window's tab order.
    if (control && control == m_grid)
        throw Exception(u"Referência circular"_s);
    m_proximo = control;
}

// The grid's model: the data source's fields, or the grid's fixed columns over them.
class TuGridModel : public TDataSetModel {
public:
    TuGridModel(TDataSource* source, TuTopDBGrid* grid)
        : TDataSetModel(source, grid)
        , m_grid(grid) {}

    // An empty list means that the dataset's fields are shown as they come.
    bool Fixas() const { return !m_grid->m_colunas.isEmpty(); }

    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return Fixas() ? int(m_grid->m_colunas.size()) : TDataSetModel::columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!Fixas())
            return TDataSetModel::data(index, role);
        if (!index.isValid() || index.column() >= columnCount())
            return {};
        const TuColunaGrid& c = m_grid->m_colunas[index.column()];
        // A column without a field, or with one the dataset does not have, stays empty; the window
        // can still paint in it through the grid's hooks.
        const int base = c.Campo.isEmpty() ? -1 : ColumnOf(c.Campo);
        if (base < 0)
            return {};
        // createIndex: the base model's index() would check against the grid's own column count.
        QVariant v = TDataSetModel::data(createIndex(index.row(), base), role);
        // A column without an alignment of its own keeps the one the base model gives.
        if (role == Qt::TextAlignmentRole && c.Alinhamento)
            return QVariant::fromValue(Qt::AlignVCenter | c.Alinhamento);
        return v;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (Fixas() && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section < columnCount() ? m_grid->m_colunas[section].Titulo : QString();
        // The blanks before a heading make room for its icon; a screen reader reads the words.
        if (orientation == Qt::Horizontal && role == Qt::AccessibleTextRole)
            return headerData(section, orientation, Qt::DisplayRole).toString().trimmed();
        return TDataSetModel::headerData(section, orientation, role);
    }

    // The column list changed shape without the data source knowing.
    void Reinicia() {
        // The modelReset this emits also runs the handler connected in SetDataSource, which
        // applies the new widths and visibility.
        beginResetModel();
        endResetModel();
    }

private:
    TuTopDBGrid* m_grid;
};

namespace {

// Lets the window change colours and font before the standard painting, then draw over it.
class TuGridDelegate : public QStyledItemDelegate {
public:
    explicit TuGridDelegate(TuTopDBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        // Filled from the model before the hook runs, so that the hook's changes to colours and
        // font are the last word.
        initStyleOption(&opt, index);
        // Holds the address of `opt`, so what OnPreparaCelula changes there reaches drawControl
        // below.
        TuCelulaGrid celula{index.row(), index.column(), painter, &opt, opt.rect};
        if (m_grid->OnPreparaCelula)
            m_grid->OnPreparaCelula(celula);
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_grid);
        if (m_grid->OnDesenhaCelula)
            m_grid->OnDesenhaCelula(celula);
    }

private:
    TuTopDBGrid* m_grid;
};

// Headings in the list look, with a hook for the heading icons.
class TuGridHeader : public QHeaderView {
public:
    explicit TuGridHeader(TuTopDBGrid* grid)
        : QHeaderView(Qt::Horizontal, grid)
        , m_grid(grid) {}

    // While false, headings get the standard painting; the icon hook runs in both cases.
    bool ModoLista = false;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!ModoLista) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
        } else {
            painter->save();
            painter->fillRect(rect, TuTopDBGrid::CorTitulo());
            painter->setPen(TuTopDBGrid::CorLinhas());
            painter->drawLine(rect.topRight(), rect.bottomRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
            painter->setPen(Qt::black);
            painter->setFont(font());
            const QString texto =
                model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
            painter->drawText(rect.adjusted(2, 0, -2, 0),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, texto);
            painter->restore();
        }
        if (m_grid->OnDesenhaTitulo) {
            painter->save();
            // Row -1 marks a heading. There is no style option here, so a handler must not use
            // that pointer without looking at the row first.
            m_grid->OnDesenhaTitulo(TuCelulaGrid{-1, logicalIndex, painter, nullptr, rect});
            painter->restore();
        }
    }

private:
    TuTopDBGrid* m_grid;
};

bool PodeReceberFoco(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

// The page control holding `page` as one of its tabs, or null.
QTabWidget* PaginaDe(QWidget* page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab control is the page's
    // grandparent. A missing or different parent ends in null.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

} // namespace

TuTopDBGrid::TuTopDBGrid(QWidget* parent)
    : QTableView(parent)
    , m_tarnix(this) {
    // The surroundings are looked up when the question is asked, not now, when the grid may not
    // yet sit in its final window.
    m_tarnix.Confirma = [this](const QString& m) {
        return uMensagem::Confirma(TuMainForm::AmbienteDe(this), m);
    };
    // ModoLista and LigaFixas cast the horizontal header to TuGridHeader without a check, so it
    // must not be replaced by another kind.
    setHorizontalHeader(new TuGridHeader(this));
    // Narrow columns are real: the launch mark's column is 2 pixels wide.
    horizontalHeader()->setMinimumSectionSize(1);
    setItemDelegate(new TuGridDelegate(this));
    // Lets eventFilter see the scroll bar come and go.
    verticalScrollBar()->installEventFilter(this);
    // Tab leaves the grid, as it leaves any other control; the arrows move inside it.
    setTabKeyNavigation(false);
}

TuTopDBGrid::~TuTopDBGrid() = default;

void TuTopDBGrid::SetDataSource(TDataSource* source) {
    // Setting the same source again keeps the model, the selection and the connections.
    if (source == m_source)
        return;
    m_source = source;
    delete m_model;
    m_model = nullptr;
    if (!source) {
        setModel(nullptr);
        return;
    }
    m_model = new TuGridModel(source, this);
    setModel(m_model);
    // Runs on each model reset and once by hand at the end, because setModel came before the
    // connection. Being connected after setModel, it runs once the view has dealt with the reset
    // itself, so the widths it sets are not lost.
    auto reinicia = [this] {
        AplicaColunas();
        if (TDataSet* ds = DataSet(); ds && ds->RecNo() >= 0)
            MarcaLinha(ds->RecNo());
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, reinicia);
    // The dataset's current row follows the grid's, and the other way round.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // The dataset moves only when its record differs from the row, and the handler
                // below ignores a row that is already current; together this keeps the two from
                // setting each other off. RecNo counts from 0, as the rows do.
                TDataSet* ds = DataSet();
                if (ds && ds->Active() && atual.isValid() && atual.row() != ds->RecNo())
                    ds->SetRecNo(atual.row());
            });
    connect(source, &TDataSource::Scrolled, this, [this](int row) {
        // Without the focus there is no current cell, so currentIndex().row() is -1 and the row is
        // marked again on each signal.
        if (row >= 0 && row < m_model->rowCount() && currentIndex().row() != row)
            MarcaLinha(row);
    });
    reinicia();
}

void TuTopDBGrid::SetColunas(const QList<TuColunaGrid>& colunas) {
    // Without a model the list just waits; SetDataSource applies it later.
    m_colunas = colunas;
    if (m_model)
        m_model->Reinicia();
}

int TuTopDBGrid::ColunaDoCampo(const QString& campo) const {
    // With a column list only the list is searched, so a field that the dataset has but the list
    // lacks gives -1.
    if (!m_colunas.isEmpty()) {
        for (qsizetype i = 0; i < m_colunas.size(); ++i)
            if (m_colunas[i].Campo.compare(campo, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    return m_model ? m_model->ColumnOf(campo) : -1;
}

void TuTopDBGrid::SetTitulo(const QString& campo, const QString& titulo) {
    const int c = ColunaDoCampo(campo);
    // Also covers a grid with neither columns nor model, so the relabelling of the field below has
    // a model to work on.
    if (c < 0)
        return;
    if (!m_colunas.isEmpty())
        m_colunas[c].Titulo = titulo;
    else
        m_model->FieldAt(c)->DisplayLabel = titulo;
    if (!m_model) // fixed columns come before the data source in some windows
        return;
    m_model->headerDataChanged(Qt::Horizontal, c, c);
    // A longer title may need a wider column, and the stretched column then has to give up that
    // room.
    if (!m_colunas.isEmpty() && LarguraPeloConteudo) {
        setColumnWidth(c, LarguraNecessaria(c));
        EsticaColuna();
    }
}

QString TuTopDBGrid::Titulo(int coluna) const {
    // The text comes through the model, so without a data source it is empty even when the column
    // list has titles.
    return m_model ? m_model->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

void TuTopDBGrid::SetLarguraColuna(int coluna, int largura) {
    // Remembered in the list, because AplicaColunas sets the widths anew after each reset. When
    // widths follow the content, this value acts as the minimum.
    if (coluna >= 0 && coluna < m_colunas.size())
        m_colunas[coluna].Largura = largura;
    setColumnWidth(coluna, largura);
}

void TuTopDBGrid::SetColunaVisivel(int coluna, bool visivel) {
    // Remembered for the next reset; an index outside the list changes the view alone.
    if (coluna >= 0 && coluna < m_colunas.size())
        m_colunas[coluna].Visivel = visivel;
    setColumnHidden(coluna, !visivel);
    EsticaColuna();
}

void TuTopDBGrid::SetuColunaResize(int coluna) {
    // Counted from 1, unlike the other column numbers here; 0 or less switches the stretching off.
    m_colunaResize = coluna;
    EsticaColuna();
}

int TuTopDBGrid::LarguraNecessaria(int coluna) const {
    if (coluna < 0 || coluna >= m_colunas.size())
        return 0;
    const TuColunaGrid& c = m_colunas[coluna];
    // The stretched column is not measured, since EsticaColuna works out its width from the
    // others. The +1 turns the index from 0 into the count from 1.
    if (!LarguraPeloConteudo || coluna + 1 == m_colunaResize)
        return c.Largura;
    const QFontMetrics titulo = horizontalHeader()->fontMetrics();
    int largura = 0;
    // With EspacoTitulo set, the blanks before the title are not measured and the fixed space
    // takes their place: a space of 16 and a text 40 wide give 62. Without it the blanks count as
    // part of the title.
    if (!c.Titulo.trimmed().isEmpty())
        largura = 6 + (EspacoTitulo > 0 ? EspacoTitulo + titulo.horizontalAdvance(c.Titulo.trimmed())
                                        : titulo.horizontalAdvance(c.Titulo));
    if (model() && !c.Campo.isEmpty()) {
        // The first rows tell: the values of a column come from short lists (products, types,
        // axles, codes), and a long result must not cost a walk over every row.
        constexpr int kLinhas = 500;
        // A text that comes up again is not measured again.
        QSet<QString> vistos;
        const QFontMetrics celula = fontMetrics();
        for (int r = 0, n = std::min(model()->rowCount(), kLinhas); r < n; ++r) {
            const QString texto = model()->index(r, coluna).data().toString();
            if (!vistos.contains(texto)) {
                vistos.insert(texto);
                largura = std::max(largura, celula.horizontalAdvance(texto) + 10);
            }
        }
    }
    // The configured width is a floor: a title needing 62 and a widest cell needing 55 still give
    // 80 when Largura is 80.
    return std::max(largura, c.Largura);
}

// The order matters: EsticaColuna adds up the visible widths set in the loop, and LigaFixas then
// copies the finished result to the overlay.
void TuTopDBGrid::AplicaColunas() {
    for (qsizetype i = 0; i < m_colunas.size(); ++i) {
        setColumnWidth(int(i), LarguraNecessaria(int(i)));
        setColumnHidden(int(i), !m_colunas[i].Visivel);
    }
    EsticaColuna();
    LigaFixas();
}

void TuTopDBGrid::SetColunasFixas(int colunas) {
    // A negative count is taken as 0, which removes the overlay. A later change between positive
    // counts keeps the existing overlay and only lays it out again.
    m_nFixas = std::max(colunas, 0);
    if (m_nFixas == 0) {
        delete m_fixas;
        m_fixas = nullptr;
        return;
    }
    if (!m_fixas) {
        // A second view on the same model, lying over the left edge of the grid. It shows just the
        // fixed columns, so they seem to stand still while the grid beneath scrolls sideways.
        m_fixas = new QTableView(this);
        m_fixas->setObjectName(u"ColunasFixas"_s);
        // The keyboard stays with the grid, whose key and focus handlers do the work.
        m_fixas->setFocusPolicy(Qt::NoFocus);
        m_fixas->setHorizontalHeader(new TuGridHeader(this));
        m_fixas->horizontalHeader()->setMinimumSectionSize(1);
        m_fixas->setItemDelegate(new TuGridDelegate(this));
        m_fixas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixas->setFrameShape(QFrame::NoFrame);
        // Keeps the grid's own cells beneath the overlay.
        viewport()->stackUnder(m_fixas);
        // Connected in both directions so that either view can scroll the rows. It does not go
        // round in circles, because setValue emits nothing when the value is unchanged.
        connect(m_fixas->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fixas->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
            // A new width for a fixed column changes the width of the overlay as a whole, so it is
            // placed again.
            if (coluna < m_nFixas) {
                m_fixas->setColumnWidth(coluna, largura);
                PosicionaFixas();
            }
        });
        // A click on the fixed part goes where it would have gone on the grid.
        connect(m_fixas, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
        connect(m_fixas, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        m_fixas->show();
    }
    LigaFixas();
}

// Copies the grid's state into the overlay rather than binding to it. Changes of look made on the
// grid afterwards, such as ModoLista, show there at the next call, which comes with a model reset
// or with SetColunasFixas.
void TuTopDBGrid::LigaFixas() {
    if (!m_fixas)
        return;
    // setModel gives the overlay a selection model of its own, so the shared one has to be set
    // after it. Sharing makes both views highlight the same row.
    if (m_fixas->model() != model()) {
        m_fixas->setModel(model());
        if (model())
            m_fixas->setSelectionModel(selectionModel());
    }
    // The same look as the grid under it.
    m_fixas->setSelectionBehavior(selectionBehavior());
    m_fixas->setSelectionMode(selectionMode());
    m_fixas->setEditTriggers(editTriggers());
    m_fixas->setWordWrap(wordWrap());
    m_fixas->setFont(font());
    // The overlay is a plain QTableView, which rules written for TuTopDBGrid would not match.
    m_fixas->setStyleSheet(styleSheet().replace(u"TuTopDBGrid"_s, u"QTableView"_s));
    m_fixas->verticalHeader()->setVisible(verticalHeader()->isVisible());
    m_fixas->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The cast holds because SetColunasFixas gave the overlay this kind of header.
    auto* titulo = static_cast<TuGridHeader*>(m_fixas->horizontalHeader());
    titulo->ModoLista = static_cast<TuGridHeader*>(horizontalHeader())->ModoLista;
    titulo->setFont(horizontalHeader()->font());
    titulo->setFixedHeight(horizontalHeader()->height());
    titulo->setSectionsClickable(false);
    const int colunas = model() ? model()->columnCount() : 0;
    for (int c = 0; c < colunas; ++c) {
        // The overlay has all the model's columns, so those past the fixed ones are hidden, along
        // with those hidden in the grid.
        m_fixas->setColumnHidden(c, c >= m_nFixas || isColumnHidden(c));
        if (c < m_nFixas)
            m_fixas->setColumnWidth(c, columnWidth(c));
    }
    PosicionaFixas();
}

void TuTopDBGrid::PosicionaFixas() {
    if (!m_fixas)
        return;
    int largura = 0;
    // Hidden columns take no room: widths 2, 60 and 80 with the second hidden give 82. The column
    // count also bounds the loop, for a model with fewer columns than are fixed.
    for (int c = 0; c < m_nFixas && model() && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            largura += columnWidth(c);
    // Starts to the right of the row headings and covers the column headings as well, so the fixed
    // titles stay with their cells.
    m_fixas->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), largura,
                         viewport()->height() + horizontalHeader()->height());
    // The two bars can drift apart when a new geometry changes their ranges, so the grid's value
    // is taken over again.
    m_fixas->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// The view calls this when its headers or scroll bars change the layout, which is when the overlay
// has to follow.
void TuTopDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    PosicionaFixas();
}

void TuTopDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A cell of a fixed column is always in view: only the rows scroll to it.
    if (!m_fixas || index.column() >= m_nFixas) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The base call would also scroll sideways to the cell hidden beneath the overlay, so the
    // horizontal position is put back afterwards.
    const int lado = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(lado);
}

void TuTopDBGrid::EsticaColuna() {
    // Does nothing while no column is chosen, there is no model, or the model has fewer columns
    // than the chosen number.
    if (m_colunaResize <= 0 || !model() || model()->columnCount() < m_colunaResize)
        return;
    const int alvo = m_colunaResize - 1;
    int soma = 0;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (c != alvo && !isColumnHidden(c))
            soma += columnWidth(c);
    // What the other visible columns leave, less 5 pixels. A grid 500 wide with 300 in the others
    // leaves 195, and a scroll bar of 15 takes that to 180.
    int largura = width() - soma - 5;
    // isVisibleTo also answers correctly before the window is shown, when isVisible would still be
    // false.
    if (verticalScrollBar()->isVisibleTo(this))
        largura -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    if (verticalHeader()->isVisibleTo(this))
        largura -= verticalHeader()->width();
    // When the other columns already fill the grid, the result would be zero or negative; the
    // header's minimum is used instead.
    setColumnWidth(alvo, std::max(largura, horizontalHeader()->minimumSectionSize()));
}

void TuTopDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    EsticaColuna();
}

bool TuTopDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // Rows arriving or leaving show or hide the scroll bar without resizing the grid.
    if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        EsticaColuna();
    return QTableView::eventFilter(watched, event);
}

void TuTopDBGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert) {
        // Insert goes neither to the base view nor, being accepted, on to the parent.
        event->accept();
        return;
    }
    // The base view handles the key first; the shortcuts below come on top of that and need Ctrl.
    QTableView::keyPressEvent(event);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!ctrl)
        return;
    TDataSet* ds = DataSet();
    // Needs the option switched on and a record to delete. A refused question leaves both the
    // record and the event as they were.
    if (event->key() == Qt::Key_Delete && m_tarnix.Exclui_CtrlDel && ds && ds->Active() && !ds->IsEmpty()) {
        if (m_tarnix.Confirma(u"Excluir este registro?"_s)) {
            ds->Delete();
            event->accept();
        }
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_tarnix.Sai_CtrlEnter) {
        SaiDaGrade();
        event->accept();
    }
}

void TuTopDBGrid::SaiDaGrade() {
    QWidget* proximo = m_tarnix.ProximoControl();
    if (!proximo) {
        // The view's own override moves between cells; the window's chain is wanted here.
        QWidget::focusNextPrevChild(true);
        return;
    }
    QTabWidget* paginas = PaginaDe(proximo);
    const int indice = paginas ? paginas->indexOf(proximo) : -1;
    // A target that is a tab page is brought to the front rather than given the focus. If the page
    // cannot be shown and the target cannot take the focus either, the focus stays in the grid.
    if (indice >= 0 && proximo->isEnabled() && paginas->isTabVisible(indice) && paginas->isTabEnabled(indice))
        paginas->setCurrentIndex(indice);
    else if (PodeReceberFoco(proximo))
        proximo->setFocus(Qt::TabFocusReason);
}

void TuTopDBGrid::MarcaLinha(int linha) {
    if (!m_model || linha < 0 || linha >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // The column last used is kept, but clamped, since the columns may have become fewer: column 5
    // in a model with three becomes 2.
    const QModelIndex celula = m_model->index(linha, std::clamp(m_coluna, 0, m_model->columnCount() - 1));
    // With the focus, the cell becomes current, which also tells the dataset. Without it, the row
    // is merely highlighted and no current cell comes into being.
    if (hasFocus())
        setCurrentIndex(celula);
    else
        selectionModel()->select(celula, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TuTopDBGrid::focusInEvent(QFocusEvent* event) {
    // The current cell is what a screen reader follows: it exists only while the grid has the
    // focus, so that no other control has to share the focus with it.
    if (TDataSet* ds = DataSet(); ds && ds->Active() && !currentIndex().isValid())
        MarcaLinha(ds->RecNo());
    // Comes after the marking above: with no current cell the base handler would pick one itself,
    // and the dataset would move to that row.
    QTableView::focusInEvent(event);
    TDataSet* ds = DataSet();
    // Entering an empty grid opens a new record for typing when the option is on.
    if (m_tarnix.AutoAppend && ds && ds->Active() && ds->IsEmpty())
        ds->Append();
}

void TuTopDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (selectionModel() && currentIndex().isValid()) {
        // Remembered for MarcaLinha, so that coming back lands in the same column.
        m_coluna = currentIndex().column();
        // NoUpdate leaves the row highlighted while the current cell goes away. The index is
        // invalid, so the handler in SetDataSource leaves the dataset where it is.
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    // A menu or another window taking the focus for a while is not leaving the grid.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        m_tarnix.VerificaGravaAoSair)
        GravaPendente();
}

// Ends a pending edit or insert: posted when something was entered or changed, cancelled
// otherwise, so that merely passing through a record writes nothing.
void TuTopDBGrid::GravaPendente() {
    TDataSet* ds = DataSet();
    if (!ds || (ds->State() != TDataSetState::Edit && ds->State() != TDataSetState::Insert))
        return;
    bool alterado = false;
    for (const auto& f : ds->Fields()) {
        // A new record has no earlier values to compare with, so one filled field is enough. An
        // edit is compared with what the dataset gives for the current row; null is checked apart
        // from the text, because a null and an empty value can look the same.
        if (ds->State() == TDataSetState::Insert)
            alterado = !f->IsNull();
        else
            alterado = f->IsNull() != ds->IsNullAt(ds->RecNo(), f->Index()) ||
                       f->DisplayText() != ds->DisplayTextAt(ds->RecNo(), f->Index());
        // Without leaving the loop here, a later unchanged field would overwrite the result.
        if (alterado)
            break;
    }
    alterado ? ds->Post() : ds->Cancel();
}

// Turns the grid into a read-only list with whole-row selection.
void TuTopDBGrid::ModoLista() {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    // Taken from the font in force now, so the grid's font has to be set before this call for the
    // rows to fit it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    auto* titulo = static_cast<TuGridHeader*>(horizontalHeader());
    // Switches paintSection to the flat headings drawn by TuGridHeader.
    titulo->ModoLista = true;
    titulo->setSectionsMovable(false);
    titulo->setHighlightSections(false);
    titulo->setSectionsClickable(false);
    titulo->setFixedHeight(AlturaTitulo);
    titulo->setFont(uAparencia::FonteDesenho());
    // LigaFixas replaces the class name in this text for the overlay, so the selector has to stay
    // spelled as it is.
    setStyleSheet(
        u"TuTopDBGrid { gridline-color: %1; selection-background-color: %2; selection-color: white; }"_s.arg(
            uAparencia::Css(CorLinhas()), uAparencia::Css(uAparencia::Escura())));
}
