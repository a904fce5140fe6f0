/*
 * Runs the main window: search pages, result grids, and the sheets and listings opened from them.
 * Input handlers copy the controls into plain TCaixa values, pass them to Cascata, TPesquisa or
 * the proximity search, and copy returned lists back into the combos. Results land in datasets of
 * the shared module, which the grids see through two TDataSource links, so the handlers do not
 * place rows themselves. Changing page, line or language goes through Limpa, which empties inputs
 * and results. The constructor builds, connects and loads; the language is settled in FormShow.
 */
#include "Main.h"

#include "Acessibilidade.h"
#include "BuscaRapidaCaixa.h"
#include "Especificacoes.h"
#include "Idioma.h"
#include "RegrasPrincipal.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNovidades.h"
#include "RelNumeroMontadora.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "Traducao.h"
#include "module.h"
#include "uAcessivel.h"
#include "uCDS.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uEdit.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"
#include "uTopDBGrid.h"
#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// FormShow reads the language under this section, key and file, and LinguaComboExit writes it
// there; the two must keep using the same three constants.
const QString kSecaoIni = u"QAV"_s;
const QString kChaveLingua = u"LINGUA"_s;
constexpr int kLocalIni = 2; // the per-user settings file

// A snapshot by value: later changes in the control do not reach it, and changes made to it need
// Preenche to show. A plain combo has no check marks, so that list stays empty.
TCaixa CaixaDe(const TuComboBox* c) {
    return {c->Items(), c->ItemsCodigo(), c->Text(), {}, c->Indices()};
}

TCaixa CaixaDe(TCheckListEdit* c) {
    TCaixa k{c->Items(), c->ItemsCodigo(), c->text(), {}};
    // One mark per item, in item order, so Marcados can be read by the same index as Items.
    for (int i = 0; i < c->Items().size(); ++i)
        k.Marcados.push_back(c->Marcado(i));
    return k;
}

// Copies back the items and their codes only. Text, selection and check marks in the snapshot are
// not written to the control.
template <class Caixa> void Preenche(Caixa* c, const TCaixa& k) {
    c->SetItems(k.Items);
    c->SetItemsCodigo(k.ItemsCodigo);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TMainForm::TMainForm(Tdm& modulo, QWidget* parent)
    : TBaseForm(&modulo, parent)
    , m_pesquisa(std::make_unique<TPesquisa>(modulo))
    , m_proximidade(std::make_unique<proximidade::TProximidade>(*m_pesquisa))
    , m_fonteCDS(new TDataSource(this))
    , m_fonteDimensoes(new TDataSource(this)) {
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"QAV - Catálogo de produtos"_s);
    // Each step needs the one before: LigaEventos connects the controls CriaLayout made, and
    // FormCreateMain fills them.
    CriaLayout();
    LigaEventos();
    FormCreateMain();
}

TMainForm::~TMainForm() = default;

void TMainForm::LigaEventos() {
    connect(ConsultaPageControl, &QTabWidget::currentChanged, this, &TMainForm::ConsultaPageControlChange);
    connect(LimpaButton, &QPushButton::clicked, this, &TMainForm::Limpa);
    connect(AcoesTabControl, &TAbasAcoes::Clicada, this, &TMainForm::AcoesTabControlClick);
    // A click repaints the whole viewport. DesenhaCelulaCodigo paints to the left of its own cell,
    // so repainting just the changed cells could leave that icon cut.
    connect(GridCodigo, &QAbstractItemView::clicked, GridCodigo->viewport(), qOverload<>(&QWidget::update));
    // A double click passes -1, which AcoesTabControlClick treats like every tab other than 0: it
    // opens the item's sheet.
    for (TuTopDBGrid* g : {GridCodigo, DimensoesGrid})
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { AcoesTabControlClick(-1); });
    connect(AplicacoProdutoButton, &QPushButton::clicked, this, &TMainForm::AplicacoProdutoButtonClick);
    connect(ProdutoMontadoraButton, &QPushButton::clicked, this, &TMainForm::ProdutoMontadoraButtonClick);
    connect(EquivalenciaButton, &QPushButton::clicked, this, &TMainForm::EquivalenciaButtonClick);
    connect(NovidadesButton, &QPushButton::clicked, this, &TMainForm::NovidadesButtonClick);
    AtualizaNovidades();

    // The same action hangs on change and on exit, so picking an entry and then leaving the box
    // can run it twice. Actions connected this way must bear being repeated with the same input.
    const auto aoMudarOuSair = [](TuComboBox* c, auto acao) {
        c->OnChange = [acao](TuComboBox&) { acao(); };
        c->OnExit = [acao](TuComboBox&) { acao(); };
    };
    aoMudarOuSair(LinguaCombo, [this] { LinguaComboExit(); });
    // On change only: the reload ends in Limpa, so running it on exit would wipe the form each
    // time the focus left this box.
    LinhaCombo->OnChange = [this](TuComboBox&) { CarregaListas(true); };
    aoMudarOuSair(ItemCombo, [this] { Cascata::Item(Pesquisa(), CaixaDe(ItemCombo), Filtros()); });
    aoMudarOuSair(Montadora2Combo, [this] { Montadora2ComboChange(); });
    // Leaving the box (Enter included) searches what it shows, which completion may have filled in.
    aoMudarOuSair(NumeroCombo, [this] {
        Cascata::Numero(Pesquisa(), CaixaDe(Montadora2Combo), CaixaDe(NumeroCombo), Filtros());
    });
    aoMudarOuSair(FabricantesCombo, [this] { FabricantesComboChange(); });
    aoMudarOuSair(CodigoFabricantesCombo, [this] {
        Cascata::CodigoFabricantes(Pesquisa(), CaixaDe(FabricantesCombo), CaixaDe(CodigoFabricantesCombo),
                                   Filtros());
    });
    aoMudarOuSair(MontadoraCombo, [this] { MontadoraCombo_Change(); });
    aoMudarOuSair(VeiculoCombo, [this] { Aplicacao(); });
    aoMudarOuSair(EixoCombo, [this] { Aplicacao(); });
    AnoIniControl->OnEndEdit = [this](TuEdit&, const QString&, const QString&) { Aplicacao(); };
    aoMudarOuSair(ProdutoCombo, [this] { ProdutoComboChange(); });
    aoMudarOuSair(TipoCombo, [this] { ExecutaDimensoes(); });
    // Each dimension input validates its text on exit and then searches; see DimensaoExit.
    for (TuEdit* e : EditsDimensoes())
        e->OnExit = [this](TuEdit& edit) { DimensaoExit(&edit); };

    connect(ProximidadeCheck, &QCheckBox::toggled, this, &TMainForm::ProximidadeCheckClick);
    DimensoesGrid->OnPreparaCelula = [this](TuCelulaGrid& c) { PreparaCelulaDimensoes(c); };
    // The box keeps a plain pointer to m_numeros, which must therefore outlive its use there.
    BuscaRapidaEdit->Liga(&m_numeros);
    // Asked at each use, so a language change needs no call to the box. The position may be
    // negative for an unknown language; the box raises that to 0.
    BuscaRapidaEdit->Lingua = [this] { return idioma::Posicao(Modulo()->Lingua()); };
    connect(BuscaRapidaEdit, &TBuscaRapidaCaixa::Escolhido, this, &TMainForm::BuscaRapidaEscolhido);
    // Ctrl+Q as such: the platform's "quit" key may be none (offscreen, some desktops).
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &TMainForm::FecharLabelClick);
    // Ctrl+Tab and Ctrl+Shift+Tab turn the search pages, from anywhere in the window.
    const auto paginas = [this](int passo) {
        const int n = ConsultaPageControl->count();
        // Adding n keeps the value from going negative, since % in C++ keeps the sign. With 4
        // pages, one step back from page 0 gives (0 - 1 + 4) % 4 = 3.
        ConsultaPageControl->setCurrentIndex((ConsultaPageControl->currentIndex() + passo + n) % n);
        // The keys go on in the page's first input.
        QWidget* pagina = ConsultaPageControl->currentWidget();
        // The focus chain is a ring through the window, so coming back to `this` ends the search
        // when the page has no tab stop.
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
            if (pagina->isAncestorOf(w) && ParadaTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [paginas] { paginas(1); });
    // Qt reports Shift+Tab as Tab with Shift or as Backtab depending on the platform, so both
    // forms are bound.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [paginas] { paginas(-1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this, [this] {
        BuscaRapidaEdit->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next key replaces it.
        BuscaRapidaEdit->selectAll();
    });

    GridCodigo->OnPreparaCelula = [this](TuCelulaGrid& c) { PreparaCelulaCodigo(c); };
    GridCodigo->OnDesenhaCelula = [this](const TuCelulaGrid& c) { DesenhaCelulaCodigo(c); };
    for (int g = 0; g < 2; ++g) {
        // The index g also selects the icon set: m_icones[0] belongs to GridCodigo, m_icones[1] to
        // DimensoesGrid.
        TuTopDBGrid* grade = g == 0 ? GridCodigo : DimensoesGrid;
        grade->OnDesenhaTitulo = [this, g, grade](const TuCelulaGrid& c) {
            // A column without an icon gives a null pixmap, and its heading stays as the grid
            // painted it.
            const QPixmap icone = m_icones[g].value(c.Coluna);
            if (icone.isNull())
                return;
            // The heading's leading blanks hold the icon; the text is set after it so that no
            // font makes the two overlap.
            const QRect r = c.Retangulo.adjusted(0, 0, -1, -1);
            // Covers the text already painted. The rectangle is one pixel short on the right and
            // at the bottom, which leaves the heading's border in view.
            c.Painter->fillRect(r, TuTopDBGrid::CorTitulo());
            c.Painter->drawPixmap(r.left() + 2, r.top() + 3, icone);
            c.Painter->setFont(grade->horizontalHeader()->font());
            c.Painter->setPen(Qt::black);
            c.Painter->drawText(r.adjusted(icone.width() + 5, 0, -2, 0),
                                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                                grade->Titulo(c.Coluna).trimmed());
        };
    }
    // The picture follows both a move to another row and the swap of the dataset itself, which
    // LigaGrades does when the proximity box is toggled.
    connect(m_fonteDimensoes, &TDataSource::Scrolled, this, &TMainForm::AtualizaImagemDimensoes);
    connect(m_fonteDimensoes, &TDataSource::DataSetReplaced, this, &TMainForm::AtualizaImagemDimensoes);
}

// The edits listed here get the exit handler and are recoloured when the product changes. A new
// dimension input belongs here and also in the entry built by ExecutaDimensoes.
QList<TuEdit*> TMainForm::EditsDimensoes() const {
    return {DiamExtEdit, EspPistaEdit,    EspMinEdit,  DiamFuroEdit,   AltTotalEdit,
            DiamMaxEdit, NumeroFurosEdit, DiamIntEdit, LarguraControl, DiamFuroEdit2};
}

// May be called again whenever the datasets or the proximity box change. The dimension link points
// at the ranking table while the box is checked and at the plain query otherwise.
void TMainForm::LigaGrades() {
    m_fonteCDS->SetDataSet(Modulo()->CDS);
    GridCodigo->SetDataSource(m_fonteCDS);
    m_fonteDimensoes->SetDataSet(ProximidadeCheck->isChecked()
                                     ? static_cast<TDataSet*>(Modulo()->ProximidadeCDS)
                                     : Modulo()->ItemConsQuery);
    DimensoesGrid->SetDataSource(m_fonteDimensoes);
}

void TMainForm::FormCreateMain() {
    Traducao::AtribuiTraducoes(*Modulo());
    // Created only when not yet open, as the dataset belongs to the module and not to this window.
    if (!Modulo()->CDS->Active())
        Modulo()->CDS->CreateDataSet();
    LigaGrades();
    // Follows the connection from before the first load; a quick search typed while the numbers
    // are being prepared is answered when they are ready.
    m_numeros.Acompanha(*Modulo()->ADOConnection);
    CarregaListas(false);
    // After an update, from whichever window, the lists come from the file now open.
    connect(Modulo(), &Tdm::CatalogoReaberto, this, [this] {
        CarregaListas(false);
        // The comparison file may have appeared or gone with the update, so the button is checked
        // again.
        AtualizaNovidades();
    });
    ApagaLauncher();
    const QStringList linguas = idioma::Linguas();
    // The flag is taken by position, so m_bandeiras must follow the order of idioma::Linguas(); a
    // missing one gives an empty icon.
    for (qsizetype i = 0; i < linguas.size(); ++i)
        LinguaCombo->addItem(QIcon(m_bandeiras.value(i)), linguas[i]);
    // QComboBox selects its first entry as it is filled. That is undone here, since FormShow
    // chooses the real language.
    LinguaCombo->setCurrentIndex(-1);
    NomeiaControles(0);
    // The designer's axle list, which a language replaces; an unknown language keeps it.
    EixoCombo->SetItems(Traducao::ListaEixos(idioma::Linguas().front()));
}

void TMainForm::ApagaLauncher() {
    // The path is worked out now and captured by value, so the delayed removal needs nothing else
    // from the form.
    const QString launcher = Modulo()->PastaSistema() + u"Registro"_s;
    // Whether it goes or not (in use, no rights), the program carries on.
    QTimer::singleShot(2000, this, [launcher] { QFile::remove(launcher); });
}

// Fills the six main lists. False means a full load at start-up or after an update; true means the
// product line changed, which keeps LinhaCombo's items and the measures already read.
void TMainForm::CarregaListas(bool recarrega) {
    TListasPrincipais listas{CaixaDe(ItemCombo),  CaixaDe(MontadoraCombo),   CaixaDe(Montadora2Combo),
                             CaixaDe(LinhaCombo), CaixaDe(FabricantesCombo), CaixaDe(MercadoCombo)};
    // Shared by the normal and the failing path, so whatever was loaded before an error still
    // reaches the combos.
    const auto copia = [&] {
        Preenche(ItemCombo, listas.Item);
        Preenche(MontadoraCombo, listas.Montadora);
        Preenche(Montadora2Combo, listas.Montadora2);
        // A reload is started by LinhaCombo itself; refilling it could disturb the choice being
        // acted on.
        if (!recarrega)
            Preenche(LinhaCombo, listas.Linha);
        Preenche(FabricantesCombo, listas.Fabricantes);
        Preenche(MercadoCombo, listas.Mercado);
    };
    if (!recarrega) {
        // A new catalogue (start-up, an update): its measures are read anew (the numbers follow
        // the connection by themselves).
        m_proximidade->Descarta();
    }
    try {
        ::CarregaListas(*Modulo(), listas, recarrega);
        // Attached again after the load, so the links point at the module's current datasets.
        LigaGrades();
    } catch (...) {
        copia();
        // The error goes on to the caller once the lists are copied; Limpa is skipped in that
        // case.
        throw;
    }
    copia();
    // Results and inputs from before the load no longer match the new lists. Limpa keeps the
    // chosen line.
    Limpa();
}

void TMainForm::FormShow() {
    TBaseForm::FormShow();
    // A session language, when set, wins over the saved one; with neither, Portuguese is used.
    Modulo()->DefineLingua(LinguaDaSessao.isEmpty()
                               ? uSO::LeIni(Pastas(), kLocalIni, kSecaoIni, kChaveLingua, u"Português"_s)
                               : LinguaDaSessao);
    Limpa();
    AplicaLingua();
    LinguaCombo->setCurrentIndex(idioma::Posicao(Modulo()->Lingua()));
    // currentChanged fires only when the index really changes, so on page 0 the handler is called
    // by hand to pick the right result panel.
    if (ConsultaPageControl->currentIndex() == 0)
        ConsultaPageControlChange();
    else
        ConsultaPageControl->setCurrentIndex(0);
    AcoesTabControl->TabIndex = -1;
    MercadoCombo->setFixedHeight(22);
    // The first page's code box is where a search starts.
    ItemCombo->setFocus(Qt::OtherFocusReason);
}

TFiltros TMainForm::Filtros() const {
    return {CaixaDe(LinhaCombo), CaixaDe(MercadoCombo)};
}

EntradaAplicacao TMainForm::EntradaDaAplicacao() const {
    return {CaixaDe(MontadoraCombo), CaixaDe(VeiculoCombo), EixoCombo->Text(), AnoIniControl->text()};
}

void TMainForm::Limpa() {
    // The loop below resets every combo but LinguaCombo, so the product line is remembered here
    // and put back at the end.
    const int linha = LinhaCombo->currentIndex();
    // Searches all descendants, so new TuEdit inputs are cleared without being listed. The quick
    // search box is a plain QLineEdit and keeps its text.
    for (TuEdit* e : findChildren<TuEdit*>()) {
        e->SetCor(Qt::white);
        e->clear();
    }
    for (TuComboBox* c : findChildren<TuComboBox*>())
        if (c != LinguaCombo) {
            c->setCurrentIndex(-1);
            // A box whose index is already -1 can still hold typed text, which resetting the index
            // does not remove.
            if (c->isEditable())
                c->clearEditText();
        }
    // The dimension link may hold a query or an in-memory table, each with its own way of being
    // emptied; a link without a dataset matches neither cast and is passed over.
    for (TDataSource* f : {m_fonteCDS, m_fonteDimensoes}) {
        if (auto* q = qobject_cast<TuADOQuery*>(f->DataSet()))
            q->AbreVazio();
        else if (auto* t = qobject_cast<TuClientDataSet*>(f->DataSet()))
            TuCDS::Esvazia(t);
    }
    // The ranking shows its own table; the dimension query behind it goes empty too.
    if (m_fonteDimensoes->DataSet() != Modulo()->ItemConsQuery)
        Modulo()->ItemConsQuery->AbreVazio();
    LinhaCombo->setCurrentIndex(linha);
}

// Colour and clearing follow from the enabled state alone, so this must run after setEnabled, as
// ProdutoComboChange does.
void TMainForm::AjustaCorEdit(TuEdit* edit) {
    const principal::TCorEdit cor = principal::CorEdit(edit->isEnabled());
    edit->SetCor(cor.cor);
    if (cor.esvazia)
        edit->clear();
}

// Old inputs and results are dropped before the panel changes, so a page does not open with the
// rows of another.
void TMainForm::ConsultaPageControlChange() {
    Limpa();
    ResultadoPanel->setCurrentWidget(
        principal::MostraDimensoes(ConsultaPageControl->currentIndex()) ? DimensoesPanel : GridCodigo);
}

void TMainForm::Montadora2ComboChange() {
    const TCaixa montadora = CaixaDe(Montadora2Combo);
    // Text that does not count as an entry leaves the number list and the results as they are.
    if (!montadora.EhEntrada())
        return;
    // Cascata works on this copy and may change its lists; the combo shows them once Preenche has
    // run.
    TCaixa numero = CaixaDe(NumeroCombo);
    Cascata::Montadora2(Pesquisa(), montadora, numero, Filtros());
    Preenche(NumeroCombo, numero);
}

void TMainForm::FabricantesComboChange() {
    const TCaixa fabricantes = CaixaDe(FabricantesCombo);
    if (!fabricantes.EhEntrada())
        return;
    TCaixa codigos = CaixaDe(CodigoFabricantesCombo);
    // Unlike the automaker search, this one takes no line or market filter.
    Cascata::Fabricantes(Pesquisa(), fabricantes, codigos);
    Preenche(CodigoFabricantesCombo, codigos);
}

void TMainForm::MontadoraCombo_Change() {
    EntradaAplicacao entrada = EntradaDaAplicacao();
    if (!entrada.Montadora.EhEntrada())
        return;
    // The whole entry is passed, but only the vehicle list is copied back; axle and year stay as
    // the user left them.
    Cascata::Montadora(Pesquisa(), entrada, Filtros());
    Preenche(VeiculoCombo, entrada.Veiculo);
}

void TMainForm::Aplicacao() {
    Cascata::Aplicacao(Pesquisa(), EntradaDaAplicacao(), Filtros());
}

void TMainForm::ProdutoComboChange() {
    const QString texto = ProdutoCombo->Text();
    // The text is matched against the list, so a product typed in full counts like one picked; no
    // match gives -1.
    const int posicao = ProdutoCombo->IndiceDoItem(texto);
    ProdutoCombo->setCurrentIndex(posicao);
    // Setting index -1 empties an editable combo, so the typed text is put back.
    if (posicao < 0)
        ProdutoCombo->setEditText(texto);

    // One table decides both the inputs and the grid columns: a dimension the product lacks has
    // its edit disabled and its column hidden. Each d.edit must be the object name of a TuEdit in
    // this window.
    for (const principal::TDimensao& d : principal::Dimensoes(posicao)) {
        findChild<TuEdit*>(d.edit)->setEnabled(d.habilitada);
        DimensoesGrid->SetColunaVisivel(DimensoesGrid->ColunaDoCampo(d.campo), d.habilitada);
    }
    // Deviation columns depend on the product as well, so they are set again after the dimension
    // columns.
    AjustaColunasProximidade();
    for (TuEdit* e : EditsDimensoes())
        AjustaCorEdit(e);
    // The list of types depends on the product and the language; an earlier choice may not exist
    // in the new list, so the text is cleared before the search.
    const Traducao::EstadoTipos tipos = Traducao::CarregaTipos(posicao, Modulo()->Lingua());
    TipoCombo->SetItems(tipos.Items);
    TipoCombo->clearEditText();
    TipoCombo->setEnabled(tipos.Habilitado);
    ExecutaDimensoes();
}

void TMainForm::DimensaoExit(TuEdit* edit) {
    // The default QLocale is set by AplicaLingua, so the decimal mark accepted here is that of the
    // program's language. Unreadable text empties the field and starts no search; a value read is
    // written back in the form LeDimensao returns.
    const std::optional<QString> texto = principal::LeDimensao(edit->text(), QLocale());
    if (!texto) {
        edit->clear();
        return;
    }
    edit->setText(*texto);
    ExecutaDimensoes();
}

void TMainForm::ExecutaDimensoes() {
    // A disabled input counts as blank, so a dimension the product lacks does not narrow the
    // search.
    const auto texto = [](const TuEdit* e) { return e->isEnabled() ? e->text() : QString(); };
    // Filled by position: the order must follow the fields of EntradaDimensoes, as swapping two
    // texts would still compile.
    const EntradaDimensoes entrada{texto(EspMinEdit),     texto(DiamMaxEdit),  texto(DiamExtEdit),
                                   texto(DiamIntEdit),    texto(EspPistaEdit), texto(DiamFuroEdit),
                                   texto(DiamFuroEdit2),  texto(AltTotalEdit), texto(NumeroFurosEdit),
                                   texto(LarguraControl), TipoCombo->Text(),   ProdutoCombo->Text(),
                                   Modulo()->Lingua()};
    // Both searches take the same entry and return the same result type; the checkbox alone picks
    // between the precise and the proximity one.
    const TPesquisa::ResultadoDimensoes r = ProximidadeCheck->isChecked()
                                                ? m_proximidade->Pesquisa(entrada, Filtros())
                                                : Pesquisa().PesquisaDimensoes(entrada, Filtros());
    if (!r.erroConversao.isEmpty())
        uMensagem::Pergunta(Ambiente(), r.erroConversao, Modulo()->Ambiente().TituloAplicacao, 1, {u"OK"_s});
}

void TMainForm::ProximidadeCheckClick() {
    // The link is switched first, so the search that follows fills the dataset the grid is already
    // showing.
    LigaGrades();
    AjustaColunasProximidade();
    ExecutaDimensoes();
}

void TMainForm::AjustaColunasProximidade() {
    const bool ligado = ProximidadeCheck->isChecked();
    const int produto = ProdutoCombo->IndiceDoItem(ProdutoCombo->Text());
    // A deviation column shows when the box is checked and the product has that dimension. With
    // the box off all of them are hidden; a dimension without a matching measure has no deviation
    // column.
    for (const principal::TDimensao& d : principal::Dimensoes(produto))
        for (const proximidade::TMedidaInfo& m : proximidade::Medidas())
            if (m.campo == d.campo)
                DimensoesGrid->SetColunaVisivel(DimensoesGrid->ColunaDoCampo(m.campoDesvio),
                                                ligado && d.habilitada);
    // These two do not depend on the product, only on the checkbox.
    for (const QString& campo : {proximidade::CampoProximidade, proximidade::CampoDesgaste})
        DimensoesGrid->SetColunaVisivel(DimensoesGrid->ColunaDoCampo(campo), ligado);
}

void TMainForm::PreparaCelulaDimensoes(TuCelulaGrid& celula) {
    const TDataSet* t = Modulo()->ProximidadeCDS;
    // Colours apply to the ranking table alone. The row is checked too, because values are read by
    // row number and not from the current record.
    if (m_fonteDimensoes->DataSet() != t || celula.Linha < 0 || celula.Linha >= t->RecordCount())
        return;
    const QString campo = DimensoesGrid->CampoDaColuna(celula.Coluna);
    std::optional<proximidade::Faixa> faixa;
    // The proximity cell is coloured by the row's largest deviation, not by the number it
    // displays.
    if (campo == proximidade::CampoProximidade) {
        const TField* maximo = t->FieldByName(proximidade::CampoDesvioMaximo);
        faixa = proximidade::FaixaDe(t->ValueAt(celula.Linha, maximo->Index()).toDouble());
    } else if (const TField* f = t->FindField(campo); f && !t->IsNullAt(celula.Linha, f->Index()))
        faixa = proximidade::FaixaDoDesvio(campo, t->ValueAt(celula.Linha, f->Index()).value<Currency>());
    // No band, as for a null deviation or a field unknown to the table, leaves the cell as it was.
    if (faixa)
        celula.Opcao->backgroundBrush = proximidade::CorDaFaixa(*faixa);
}

// Takes the item picked in the quick search and repeats it as a search on the first page. The page
// comes first because changing it runs Limpa, which would erase a code already put in ItemCombo.
void TMainForm::BuscaRapidaEscolhido(const QString& item) {
    // As the code page does: the item in its box, then its search.
    ConsultaPageControl->setCurrentIndex(0);
    {
        // Keeps ItemCombo's signals silent while its text is set, so the search runs once, below.
        // The inner block ends the silence before that call.
        const QSignalBlocker quieto(ItemCombo);
        ItemCombo->setEditText(item);
    }
    Cascata::Item(Pesquisa(), CaixaDe(ItemCombo), Filtros());
    // The keys go on to the rows found, not to the box's neighbours.
    GridCodigo->setFocus(Qt::OtherFocusReason);
}

void TMainForm::AtualizaImagemDimensoes() {
    MostraImagem(ImagemDimensoes, *m_fonteDimensoes->DataSet());
}

void TMainForm::PreparaCelulaCodigo(TuCelulaGrid& celula) {
    const TDataSet* cds = Modulo()->CDS;
    const TField* origem = cds->FindField(u"origem"_s);
    // Without the `origem` field, or for a row outside the data, the cell keeps its default look.
    if (!origem || celula.Linha < 0 || celula.Linha >= cds->RecordCount())
        return;
    const std::optional<principal::TCoresLinha> cores =
        principal::CoresLinha(cds->DisplayTextAt(celula.Linha, origem->Index()));
    // An origin without colours of its own is drawn as usual.
    if (!cores)
        return;
    celula.Opcao->backgroundBrush = cores->fundo;
    celula.Opcao->font.setBold(cores->negrito);
    celula.Opcao->palette.setColor(QPalette::Text, cores->texto);
    // The text colour is set for the selected state too, so a row keeps it when highlighted; only
    // the background changes to `realce`.
    celula.Opcao->palette.setColor(QPalette::HighlightedText, cores->texto);
    celula.Opcao->palette.setColor(QPalette::Highlight, cores->realce);
}

void TMainForm::DesenhaCelulaCodigo(const TuCelulaGrid& celula) {
    const TDataSet* cds = Modulo()->CDS;
    // The cell may be painted while the dataset is closed or empty; then no field is looked up and
    // the text stays blank.
    const bool comLinhas = cds->Active() && !cds->IsEmpty();
    const TField* campo = comLinhas ? cds->FindField(u"lancamento"_s) : nullptr;
    const QString lancamento = campo ? cds->DisplayTextAt(celula.Linha, campo->Index()) : QString();
    // Measured from the top of the grid widget, not of the viewport, so the heading's height is
    // included.
    const int topo = GridCodigo->viewport()->mapTo(GridCodigo, celula.Retangulo.topLeft()).y();
    // Drawn 21 pixels left of the cell, over the column before it: a cell starting at x = 100 puts
    // the icon at 79.
    if (!m_lancamento.isNull() && principal::MostraLancamento(celula.Coluna, topo, comLinhas, lancamento))
        celula.Painter->drawPixmap(celula.Retangulo.left() - 21, celula.Retangulo.top() + 2, m_lancamento);
}

// The code of the current row in the grid the page shows, or an empty string when there is no row;
// Especificacoes relies on that to open nothing.
QString TMainForm::ItemAtual() const {
    const TDataSet* ds = principal::MostraDimensoes(ConsultaPageControl->currentIndex())
                             ? m_fonteDimensoes->DataSet()
                             : Modulo()->CDS;
    const TField* f = ds->Active() && !ds->IsEmpty() ? ds->FindField(u"iditem"_s) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

QString TMainForm::ParametroImpressao() const {
    return principal::ParametroImpressao(ConsultaPageControl->currentIndex(), ProdutoCombo->currentIndex(),
                                         idioma::Posicao(Modulo()->Lingua()));
}

void TMainForm::AcoesTabControlClick(int aba) {
    // These three last until the function returns, and so through the modal window opened below.
    const TControlsDisabled resultado(Modulo()->CDS), item(Modulo()->ItemConsQuery),
        proximidade(Modulo()->ProximidadeCDS);
    // No tab stays selected: they act as buttons, and the same one can be clicked again.
    AcoesTabControl->TabIndex = -1;
    // Tab 0 prints what the page shows; any other value, the -1 of a double click or Enter
    // included, opens the item's sheet.
    if (aba != 0)
        Especificacoes();
    else if (principal::MostraDimensoes(ConsultaPageControl->currentIndex())) {
        auto* folha = new TRelVisualizaDimensoesForm(*Modulo(), this);
        // Chosen before AbreModal, because the sheet is shown and run inside that call.
        if (ProximidadeCheck->isChecked())
            folha->UsaProximidade();
        AbreModal(folha, ParametroImpressao());
    } else
        AbreModal(new TRelVisualizaItemForm(*Modulo(), this), ParametroImpressao());
}

void TMainForm::Especificacoes() {
    const QString item = ItemAtual();
    if (!item.isEmpty())
        AbreModal(new TEspecificacoesForm(*Modulo(), this), item);
}

// The listings open with their Portuguese title whatever the language.
void TMainForm::AplicacoProdutoButtonClick() {
    AbreModal(new TRelCodigoAplicacaoForm(*Modulo(), this),
              listagem::Definicao(listagem::TTipo::Aplicacoes).parametro);
}

void TMainForm::ProdutoMontadoraButtonClick() {
    AbreModal(new TRelNumeroMontadoraForm(*Modulo(), this),
              listagem::Definicao(listagem::TTipo::Montadoras).parametro);
}

void TMainForm::EquivalenciaButtonClick() {
    AbreModal(new TRelEquivalenciaForm(*Modulo(), this),
              listagem::Definicao(listagem::TTipo::Fabricantes).parametro);
}

void TMainForm::NovidadesButtonClick() {
    edicao::TComparacao comparacao;
    try {
        // Read at each click, not kept. If the file cannot be read, the button's visibility is
        // checked again and no window opens.
        comparacao = edicao::Le(edicao::ArquivoComparacao(Modulo()->PastaSistema()));
    } catch (const Exception&) {
        AtualizaNovidades();
        return;
    }
    // An unknown language has a negative position; the title then falls back to position 0.
    const int l = std::max(idioma::Posicao(Modulo()->Lingua()), 0);
    AbreModal(new TRelNovidadesForm(*Modulo(), comparacao, this), edicao::TituloRelatorio(l));
}

void TMainForm::AtualizaNovidades() {
    NovidadesButton->setVisible(QFile::exists(edicao::ArquivoComparacao(Modulo()->PastaSistema())));
}

// Takes ownership: the window must come from new, is deleted after it closes and must not be used
// by the caller afterwards. Parametro is set before exec() because forms such as the item sheet
// read it when shown.
void TMainForm::AbreModal(TuMainForm* janela, const QString& parametro) {
    janela->Parametro = parametro;
    // Emitted before exec(), which does not return until the window closes.
    emit JanelaModal(janela);
    janela->exec();
    delete janela;
}

void TMainForm::LinguaComboExit() {
    const QString lingua = LinguaCombo->Text();
    // No language chosen, as before FormShow has set one; nothing is saved or changed.
    if (lingua.isEmpty())
        return;
    // Confirming the session's language leaves the settings file alone. Another choice ends the
    // session override and is saved for the next start.
    if (lingua != LinguaDaSessao) {
        LinguaDaSessao.clear();
        uSO::GravaIni(Pastas(), kLocalIni, kSecaoIni, kChaveLingua, lingua);
    }
    Modulo()->DefineLingua(lingua);
    Limpa();
    AplicaLingua();
}

void TMainForm::AplicaLingua() {
    const int l = idioma::Posicao(Modulo()->Lingua());
    // An unknown language leaves all texts as they are.
    if (l < 0)
        return;
    // Every number the program shows, and every one it reads, in the language's marks.
    QLocale::setDefault(idioma::Local(l));
    for (const idioma::TTextoControle& t : idioma::TextosControles()) {
        const QString& texto = t.texto.Em(l);
        // The order of the tests matters: window, application title and action tabs are special
        // names, then come title panels and search pages, and the rest are ordinary controls. An
        // action tab is found by the last digit of its name, so AcoesTabControl.1 sets tab 1.
        if (t.controle == u"MainForm"_s)
            setWindowTitle(texto);
        else if (t.controle == u"Application"_s)
            Modulo()->Ambiente().TituloAplicacao = texto;
        else if (t.controle.startsWith(u"AcoesTabControl."_s))
            AcoesTabControl->SetTexto(t.controle.back().digitValue(), texto);
        else if (auto* painel = findChild<TPainelTitulo*>(t.controle))
            painel->SetTitulo(texto);
        else if (QWidget* pagina = findChild<QWidget*>(t.controle);
                 pagina && ConsultaPageControl->indexOf(pagina) >= 0)
            ConsultaPageControl->setTabText(ConsultaPageControl->indexOf(pagina), texto);
        else
            DefineTextoControle(t.controle, texto);
    }
    // After the texts are set, because the accessible names and the tooltip draw on them.
    NomeiaControles(l);
    AjustaBarraConsulta();
    AtualizacaoLabel->setText(idioma::TrocaPrefixoAtualizacao(AtualizacaoLabel->text(), l));
    NovidadesButton->setText(edicao::TituloRelatorio(l));
    // Two tables share one loop; a title whose grid is not GridCodigo goes to DimensoesGrid.
    for (const auto* titulos : {&idioma::TitulosColunas(), &proximidade::TitulosColunas()})
        for (const idioma::TTituloColuna& t : *titulos)
            (t.grade == u"GridCodigo"_s ? GridCodigo : DimensoesGrid)->SetTitulo(t.campo, t.texto.Em(l));
    // The captions end 20 pixels short of this edge: an edge at 120 makes them 100 wide.
    const int esquerda = idioma::EsquerdaEntradas(l);
    for (QLabel* r : m_rotulosDeslocados)
        r->setFixedWidth(esquerda - 12 - 8);
    // ProdutoCombo is matched by its text, and a name left in the former language might not be in
    // the new list, so the text is cleared.
    ProdutoCombo->SetItems(Traducao::ListaProdutos(Modulo()->Lingua()));
    ProdutoCombo->clearEditText();
    EixoCombo->SetItems(Traducao::ListaEixos(Modulo()->Lingua()));
    update();
}

void TMainForm::NomeiaControles(int lingua) {
    acessibilidade::NomeiaPorTabela(this, idioma::NomesAcessiveis(), lingua);
    NomeiaFrame(lingua);
    // Runs after the table and the frame have set their names, so it covers those as well.
    uAcessivel::NomeiaSemBrancosTodos(this);
    FecharLabel->setToolTip(
        u"%1 (%2)"_s.arg(FecharLabel->text().trimmed(),
                         QKeySequence(Qt::CTRL | Qt::Key_Q).toString(QKeySequence::NativeText)));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a result row opens its sheet, as a double click does.
    if (event->type() == QEvent::KeyPress && (watched == GridCodigo || watched == DimensoesGrid)) {
        // Qt has two codes for this key: Return on the main keyboard and Enter on the keypad.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            AcoesTabControlClick(-1);
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
