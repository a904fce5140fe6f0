#pragma once
// The in-house data grid: a table view on a data source with one column that takes the spare
// width, Insert disabled, optional editing keys grouped in `Tarnix`, the catalogue's list look
// and hooks through which a window paints cells and headings.
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "uAparencia.h"
#include <QHeaderView>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>

class TuTopDBGrid;

// Keyboard and data behaviour of a grid; every switch starts off.
class TPropriedadesTarnix {
public:
    explicit TPropriedadesTarnix(TuTopDBGrid* grid)
        : m_grid(grid) {}

    bool AutoAppend = false;          // entering an open, empty dataset appends a row
    bool Exclui_CtrlDel = false;      // Ctrl+Delete deletes the current row after a question
    bool Sai_CtrlEnter = false;       // Ctrl+Enter leaves the grid for ProximoControl
    bool VerificaGravaAoSair = false; // leaving posts a changed row, cancels an unchanged one

    QWidget* ProximoControl() const { return m_proximo; }
    // Raises Exception("Referência circular") for the grid itself and keeps the old value.
    void SetProximoControl(QWidget* control);

    // The question before Ctrl+Delete deletes; the message box unless a caller replaces it.
    std::function<bool(const QString& mensagem)> Confirma;

private:
    TuTopDBGrid* m_grid = nullptr;
    QPointer<QWidget> m_proximo; // cleared by itself when that control goes away
};

// One cell (or heading, with Linha -1) as it is about to be painted. The prepare hook may change
// the colours and font in Opcao; the paint hook draws over the finished cell.
struct TuCelulaGrid {
    int Linha = -1;  // dataset row
    int Coluna = -1; // grid column, 0-based
    QPainter* Painter = nullptr;
    QStyleOptionViewItem* Opcao = nullptr; // cells only
    QRect Retangulo;                       // the cell or heading, in the painter's coordinates
};

// A grid column bound to a field by name; an empty field name gives a column without data.
struct TuColunaGrid {
    QString Campo;
    QString Titulo;
    int Largura = 64;
    Qt::Alignment Alinhamento = {}; // horizontal; empty: by the field's type
    bool Visivel = true;
};

class TuTopDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TuTopDBGrid(QWidget* parent = nullptr);
    ~TuTopDBGrid() override;

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return m_source ? m_source->DataSet() : nullptr; }

    // Fixed columns; without them the grid shows every visible field.
    void SetColunas(const QList<TuColunaGrid>& colunas);
    int ColunaDoCampo(const QString& campo) const; // 0-based, -1 when absent
    QString CampoDaColuna(int coluna) const { return m_colunas.value(coluna).Campo; }
    void SetTitulo(const QString& campo, const QString& titulo);
    QString Titulo(int coluna) const;
    void SetLarguraColuna(int coluna, int largura);
    int LarguraColuna(int coluna) const { return columnWidth(coluna); }
    void SetColunaVisivel(int coluna, bool visivel);

    // 1-based column that takes the spare width; 0 or less: none.
    int uColunaResize() const { return m_colunaResize; }
    void SetuColunaResize(int coluna);
    // Applies the stretching rule now (the grid does it after every resize).
    void EsticaColuna();

    // Columns on the left that stay in view when the grid scrolls sideways (0: none).
    int ColunasFixas() const { return m_nFixas; }
    void SetColunasFixas(int colunas);

    // With it on, each fixed column (all but the stretching one) is as wide as its heading and its
    // widest value among the first rows need, never narrower than designed.
    bool LarguraPeloConteudo = false;
    // Pixels a window draws before a heading's text (its icon); the heading's leading blanks then
    // do not count when a column is sized to its heading.
    int EspacoTitulo = 0;
    int LarguraNecessaria(int coluna) const;

    TPropriedadesTarnix& Tarnix() { return m_tarnix; }

    // The catalogue's read-only list: one whole row selected, no editing, no row bar, heading
    // 22 pixels high in (180,215,215), grid lines in (111,179,179).
    void ModoLista();

    std::function<void(TuCelulaGrid&)> OnPreparaCelula;
    std::function<void(const TuCelulaGrid&)> OnDesenhaCelula;
    std::function<void(const TuCelulaGrid&)> OnDesenhaTitulo;

    static QColor CorTitulo() { return uAparencia::Fundo(); }
    static QColor CorLinhas() { return uAparencia::Linhas(); }
    static constexpr int AlturaTitulo = 22;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TuGridModel;
    void SaiDaGrade();
    // The dataset's row as the grid's: the current cell while the grid has the focus, else the
    // selected row.
    void MarcaLinha(int linha);
    void AplicaColunas();
    void GravaPendente();
    void LigaFixas();
    void PosicionaFixas();

    TPropriedadesTarnix m_tarnix;
    QPointer<TDataSource> m_source;
    class TuGridModel* m_model = nullptr;
    QList<TuColunaGrid> m_colunas;
    int m_colunaResize = 0;
    int m_nFixas = 0;
    int m_coluna = 0;              // the current cell's column, kept while the grid has no focus
    QTableView* m_fixas = nullptr; // drawn over the first columns, sharing model and selection
};
