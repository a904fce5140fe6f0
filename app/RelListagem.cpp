/*
 * Runs the cycle the catalogue listings share. The constructor loads the listing's statement,
 * builds the filter row and fills its combo; FormShow translates the texts and loads the products;
 * AtualizaButtonClick turns the combo text and the ticked products into a statement, runs it and
 * generates the pages. The definition looked up by m_tipo supplies the SQL, the combo's lists and
 * the group's break field. Derived constructors set Fonte first and then call the layout helpers,
 * which add controls to the bands of Relatorio.
 */
#include "RelListagem.h"
#include "Acessibilidade.h"
#include "FolhaRelatorio.h"
#include "Listas.h"
#include "module.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uException.h"
#include "uGenerico.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;
using namespace listagem;

namespace {

// Where "&Listar" stands in the dock, by listing.
int PosicaoListar(TTipo tipo) {
    return tipo == TTipo::Aplicacoes ? 224 : tipo == TTipo::Montadoras ? 234 : 235;
}

} // namespace

TRelListagemForm::TRelListagemForm(Tdm& modulo, TTipo tipo, QWidget* parent)
    : TBaseRelatorioForm(&modulo, parent)
    , ProdutoQuery(new TuADOQuery(this))
    , m_tipo(tipo) {
    const TDefinicao& d = Definicao(tipo);
    ProdutoQuery->Name = u"ProdutoQuery"_s;
    ProdutoQuery->Connection = Query->Connection;
    // The statement is the query's first text, which every list run starts again from; the query
    // stays closed, so the preview is empty until the first list run.
    Query->SetSQL(d.sql);
    // The first pages come out while the rest of the catalogue is still being read.
    Query->FetchSlice = 1000;
    // MontaFiltro has to come first: PreencheCombo writes into the combo it creates.
    MontaFiltro();
    PreencheCombo();
    connect(AtualizaButton, &QPushButton::clicked, this, &TRelListagemForm::AtualizaButtonClick);
    NomeRelppLabel->OnGetText = [this](QString& texto) { NomeRelppLabelGetText(texto); };
}

void TRelListagemForm::MontaFiltro() {
    const TDefinicao& d = Definicao(m_tipo);
    Toolbar971 = new QToolBar(u"Impressão"_s, Dock);
    Toolbar971->setObjectName(u"Toolbar971"_s);
    Toolbar971->setMovable(false);
    Toolbar971->setFloatable(false);
    Toolbar971->setFixedHeight(27);
    Toolbar971->setStyleSheet(u"QToolBar { border: none; padding: 0px; spacing: 4px; }"_s);

    FiltroLabel = new QLabel(Texto(m_tipo, d.rotulo, 0, QString()), Toolbar971);
    FiltroLabel->setObjectName(d.rotulo);
    FiltroCombo = new TuComboBox(Toolbar971);
    FiltroCombo->setObjectName(d.combo);
    FiltroCombo->setFixedWidth(m_tipo == TTipo::Aplicacoes ? 145 : 161);
    FiltroLabel->setBuddy(FiltroCombo);
    Toolbar971->addWidget(FiltroLabel);
    Toolbar971->addWidget(FiltroCombo);

    Label2 = new QLabel(u"Produto"_s, PeriodoToolbar);
    Label2->setObjectName(u"Label2"_s);
    ProdutoCheck = new TCheckListEdit(PeriodoToolbar);
    ProdutoCheck->setObjectName(u"ProdutoCheck"_s);
    ProdutoCheck->setFixedSize(155, 19);
    ProdutoCheck->DropWidth = 155;
    ProdutoCheck->DropHeight = 500;
    ProdutoCheck->DropSorted = false;
    Label2->setBuddy(ProdutoCheck);
    PeriodoToolbar->addSeparator();
    PeriodoToolbar->addWidget(Label2);
    PeriodoToolbar->addWidget(ProdutoCheck);

    // "&Listar" at its place in the dock: the report's toolbar takes the room before it, more
    // when a translated label needs it.
    QHBoxLayout* linha = SegundaLinhaDock();
    const QMargins margens = Dock->layout()->contentsMargins();
    // The position counts from the dock's edge, so the left margin and the gap before the next
    // toolbar come off it. With a margin of 2 and a spacing of 4, Montadoras would get 234 - 2 - 4
    // = 228.
    Toolbar971->setMinimumWidth(PosicaoListar(m_tipo) - margens.left() - linha->spacing());
    linha->insertWidget(0, Toolbar971);
    linha->insertWidget(1, PeriodoToolbar);
    OrdenaTab({FiltroCombo, ProdutoCheck, AtualizaButton});
}

void TRelListagemForm::PreencheCombo() {
    const TDefinicao& d = Definicao(m_tipo);
    if (!Query->Connection)
        return;
    QStringList itens, codigos;
    try {
        PreencheLista(*Query->Connection, itens, d.itens);
        if (!d.codigos.isEmpty())
            PreencheLista(*Query->Connection, codigos, d.codigos);
    } catch (const Exception&) {
        // A catalogue whose list does not read: the combo stays empty and the listing covers
        // everything.
        itens.clear();
        // Both lists go together, since the second read can fail after the first has filled itens,
        // and AtualizaButtonClick pairs an item with its code by index.
        codigos.clear();
    }
    FiltroCombo->SetItems(itens);
    FiltroCombo->SetItemsCodigo(codigos);
}

void TRelListagemForm::FormShow() {
    TBaseRelatorioForm::FormShow();
    const int lingua = Lingua();
    // A negative language index leaves the label and the caption as they stand.
    if (lingua >= 0) {
        // The object name is the lookup key here: MontaFiltro set it to the definition's rotulo,
        // so renaming the label would lose its translation.
        FiltroLabel->setText(Texto(m_tipo, FiltroLabel->objectName(), lingua, FiltroLabel->text()));
        setWindowTitle(Texto(m_tipo, u"Caption"_s, lingua, windowTitle()));
    }
    acessibilidade::Nomeia(FiltroLabel, FiltroLabel->text());
    FiltroCombo->setAccessibleName(FiltroLabel->accessibleName());
    CarregaProdutos();
}

// Refills the check list with produto as both text and code. Without a connection, or when the
// statement does not open, both lists are emptied so that no entries of an earlier load remain.
void TRelListagemForm::CarregaProdutos() {
    ProdutoQuery->Close();
    if (ProdutoQuery->Connection && ProdutoQuery->Executa(SqlProdutos())) {
        ProdutoCheck->CarregaDaQuery(*ProdutoQuery, u"produto"_s, u"produto"_s);
    } else {
        ProdutoCheck->SetItems({});
        ProdutoCheck->SetItemsCodigo({});
    }
}

// Copies the check list into a box with one flag per entry, in the order of Items: with the second
// of three products ticked, Marcados holds false, true, false.
TCaixa TRelListagemForm::Produtos() const {
    TCaixa produtos;
    produtos.Items = ProdutoCheck->Items();
    for (int i = 0; i < produtos.Items.size(); ++i)
        produtos.Marcados.push_back(ProdutoCheck->Marcado(i));
    return produtos;
}

QString TRelListagemForm::MontaFiltroProduto() const {
    return listagem::MontaFiltroProduto(Produtos());
}

void TRelListagemForm::AtualizaButtonClick() {
    TFiltroCombo combo{FiltroCombo->Text(), {}};
    // Only a text that is one of the combo's items gets a code; otherwise codigo stays empty and
    // MontaSql has the text alone to go by.
    const int indice = FiltroCombo->IndiceDoItem(combo.texto);
    if (indice >= 0)
        combo.codigo = FiltroCombo->ItemsCodigo().value(indice);
    bool abriu;
    {
        // A statement that must sort the whole catalogue takes a moment; the generation then
        // shows its own cursor.
        const uCursorEspera espera;
        abriu = Query->Executa(MontaSql(*Query, m_tipo, combo, Produtos()));
    }
    // A statement that did not open generates no pages.
    if (abriu)
        Gera();
}

void TRelListagemForm::NomeRelppLabelGetText(QString& texto) {
    texto = Texto(m_tipo, u"NomeRelppLabel"_s, Lingua(), texto);
}

TRptLabel* TRelListagemForm::Cabecalho(const QString& nome, const QString& texto, double esquerda,
                                       double topo) {
    TRptLabel* l = Relatorio.Header.Add<TRptLabel>(nome);
    l->Caption = texto;
    l->SetBounds(esquerda, topo, 40, 4);
    l->AutoSize = true;
    l->Font.Name = Fonte;
    l->Font.Size = 9;
    l->Font.Bold = true;
    l->Font.Color = Qt::white;
    // nome is captured by value because the label asks for its text long after this call has
    // returned. The language is read at each call, so a later change of language reaches the
    // heading.
    l->OnGetText = [this, nome](QString& t) { t = Texto(m_tipo, nome, Lingua(), t); };
    return l;
}

TRptDBText* TRelListagemForm::CabecalhoGrupo(const QString& campo, double altura, double esquerda,
                                             double topo) {
    TRptGroup& grupo = Relatorio.AddGroup(Definicao(m_tipo).quebra);
    grupo.KeepTogether = true;
    grupo.Header.Height = altura;
    folha::LinhasDoQuadro(grupo.Header);
    TRptDBText* t = Campo(u"ppDBText1"_s, campo, esquerda, 60, 10, &grupo.Header);
    // Replaces the top of 0.265 that Campo gives its fields.
    t->Top = topo;
    t->Font.Bold = true;
    t->AutoSize = true;
    return t;
}

// Adds a field to banda, or to the detail band when banda is null. The height turns points into
// millimetres at 72 points to an inch of 25.4 mm, so 9 points give 3.175.
TRptDBText* TRelListagemForm::Campo(const QString& nome, const QString& campo, double esquerda,
                                    double largura, double pontos, TRptBand* banda) {
    TRptDBText* t = (banda ? *banda : Relatorio.Detail).Add<TRptDBText>(nome);
    t->DataField = campo;
    // A line of the font's size, a little below the band's top.
    t->SetBounds(esquerda, 0.265, largura, pontos * 25.4 / 72);
    t->Font.Name = Fonte;
    t->Font.Size = pontos;
    return t;
}

TRptDBText* TRelListagemForm::CampoCodigo(const QString& nome, const QString& campo, double esquerda) {
    TRptDBText* t = Campo(nome, campo, esquerda, 40, 9);
    t->AutoSize = true;
    return t;
}
