/*
 * Shows everything known about one item on a sheet laid over the main window. The constructor only
 * builds widgets and queries; the reading happens in FormShow, which takes the item code from
 * Parametro, so that must be set before the window is shown. MontaGrade records each grid in
 * m_grades and MontaPropriedades each label pair in m_linhas, and FormShow walks both lists to
 * fill them. The two grids have their own queries, while the labels, the components and the
 * picture come from the module's shared ItemQuery. A failed read does not stop the others; one
 * notice follows at the end.
 */
#include "Especificacoes.h"

#include "Acessibilidade.h"
#include "Imagem.h"
#include "module.h"
#include "uCustomADOQuery.h"
#include "uForm.h"
#include "uMensagens.h"
#include "uTopDBGrid.h"
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Fixed height of a property row in pixels; with no vertical spacing in the grid, the rows sit
// directly under each other.
constexpr int AlturaLinha = 13;

// Works on its own copy of the font; 0 pixels keeps the size it came with.
QFont Negrito(QFont f, int pixels = 0) {
    f.setBold(true);
    if (pixels > 0)
        f.setPixelSize(pixels);
    return f;
}

// The item's statements take the code as their one parameter.
TuADOQuery* CriaQuery(Tdm& modulo, QObject* dono, const QString& nome, const QStringList& sql) {
    // Owned by the form passed as `dono`, so the query goes away with it.
    auto* q = new TuADOQuery(dono);
    q->Name = nome;
    q->Connection = modulo.ADOConnection;
    q->SetSQLLines(sql);
    // Declared with an empty value so that AbreComCodigo can find the parameter by name before the
    // first Open.
    q->DeclareParameter(u"iditem"_s, u""_s);
    return q;
}

// False when the read fails: the dataset stays closed, the engine's text goes to the log and, in
// developer mode, to the SQL box; the user is told in the program's own words.
bool AbreComCodigo(const uAmbiente& ambiente, TuADOQuery* q, const QString& codigo) {
    // Closed before the parameter changes: ItemQuery belongs to the module and may still be open
    // on the item of an earlier sheet.
    q->Close();
    q->ParamByName(u"iditem"_s)->Value = codigo;
    try {
        q->Open();
        return true;
    } catch (const Exception& e) {
        qWarning().noquote() << q->Name << "-" << e.Message();
        ambiente.AvisaDesenvolvedor(q->Name + u" - "_s + e.Message(), q->SQLText());
        q->Close();
        return false;
    }
}

} // namespace

TEspecificacoesForm::TEspecificacoesForm(Tdm& modulo, QWidget* parent)
    : TBaseForm(&modulo, parent)
    , EquivalenciasQuery(
          CriaQuery(modulo, this, u"EquivalenciasQuery"_s,
                    {u"select ci.*,"_s, u"c.descricao"_s, u"from concorrenteitem ci, concorrente c"_s,
                     u"where ci.idconcorrente = c.idconcorrente and "_s, u"ci.iditem = :iditem"_s,
                     u"order by c.descricao"_s}))
    , NumeroQuery(
          CriaQuery(modulo, this, u"NumeroQuery"_s,
                    {u"select mic.*,"_s, u"m.descricao"_s, u"from montadoraitemcodigo mic, montadora m"_s,
                     u"where mic.idmontadora = m.idmontadora and "_s, u"mic.iditem = :iditem"_s,
                     u"order by m.descricao"_s})) {
    setObjectName(u"EspecificacoesForm"_s);
    setWindowTitle(u"QAV - Catálogo de produtos [Especificações do produto]"_s);
    FecharLabel->setText(u"Voltar"_s);

    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(10);
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(8);
    esquerda->addWidget(MontaProduto());
    esquerda->addWidget(MontaPropriedades(), 1);
    auto* direita = new QVBoxLayout;
    direita->setSpacing(8);
    auto* fabricantes = new TPainelTitulo(u"  .:: Equivalência de fabricantes"_s, this);
    // The query already exists here, made in the member initialisers; the grid gets its rows only
    // in FormShow.
    EquivalenciasGrid = MontaGrade(EquivalenciasQuery, u"Empresa"_s, u"NUMERO"_s, fabricantes->Corpo());
    EquivalenciasGrid->setObjectName(u"EquivalenciasGrid"_s);
    EquivalenciasGrid->setAccessibleName(fabricantes->BarraTitulo()->accessibleName());
    auto* montadoras = new TPainelTitulo(u"  .:: Equivalência de montadoras"_s, this);
    MontadorasCombo = MontaGrade(NumeroQuery, u"Montadora"_s, u"CODIGO"_s, montadoras->Corpo());
    MontadorasCombo->setObjectName(u"MontadorasCombo"_s);
    MontadorasCombo->setAccessibleName(montadoras->BarraTitulo()->accessibleName());
    direita->addWidget(fabricantes, 1);
    direita->addWidget(montadoras, 1);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    LayoutConteudo()->setContentsMargins(10, 10, 10, 10);
    LayoutConteudo()->addLayout(colunas);

    // As the sheet reads: the components, the makers' numbers, the automakers' numbers, then
    // "Voltar" and the footer, which the frame made first.
    OrdenaTab({ComponentesMemo, EquivalenciasGrid, MontadorasCombo, FecharLabel});
    // The footer panel has no handler of its own here; its double click reaches the form through
    // eventFilter.
    BaseBottomPanel->installEventFilter(this);
    FormCreateEspecificacoes();
}

TEspecificacoesForm::~TEspecificacoesForm() = default;

QWidget* TEspecificacoesForm::MontaProduto() {
    auto* painel = new TPainelTitulo(u"  .:: Produto"_s, this);
    CodigoDBText = new QLabel(painel->Corpo());
    CodigoDBText->setObjectName(u"CodigoDBText"_s);
    QFont f = Negrito(CodigoDBText->font(), 16);
    f.setFamilies(uAparencia::FamiliasInterface());
    CodigoDBText->setFont(f);
    auto* l = new QVBoxLayout(painel->Corpo());
    l->setContentsMargins(10, 4, 10, 4);
    l->addWidget(CodigoDBText);
    return painel;
}

QWidget* TEspecificacoesForm::MontaPropriedades() {
    auto* painel = new TPainelTitulo(u"  .:: Propriedades"_s, this);
    QWidget* corpo = painel->Corpo();
    auto* grade = new QGridLayout;
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(0);
    QFont fonte = font();
    fonte.setFamilies(uAparencia::FamiliasInterface());
    fonte.setPixelSize(11);
    int linha = 0;
    // The rows come from the sheet's table; their texts are filled on show.
    for (const propriedades::TLinha& p : propriedades::Linhas(*Modulo()->ItemQuery)) {
        // A row is a bold caption and a value label. At this point ItemQuery need not hold the
        // item, so only the caption and the field name are used.
        auto* rotulo = new QLabel(p.rotulo, corpo);
        rotulo->setFont(Negrito(fonte));
        rotulo->setFixedSize(165, AlturaLinha);
        auto* valor = new QLabel(corpo);
        // The name is the field plus a suffix: a field IDITEM would give IDITEMDBText.
        valor->setObjectName(p.campo + u"DBText"_s);
        valor->setFont(fonte);
        valor->setFixedSize(185, AlturaLinha);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(valor, linha, 1);
        // Kept in table order. FormShow matches these rows to a fresh propriedades::Linhas by
        // index, so both calls must give the same rows in the same order.
        m_linhas.append({p.campo, rotulo, valor});
        ++linha;
    }
    // The empty third column takes the surplus, so captions (165) and values (185) stay together
    // at the left.
    grade->setColumnStretch(2, 1);

    auto* componentes = new QLabel(u"Componentes:"_s, corpo);
    componentes->setFont(Negrito(fonte));
    // The same 165 width and 6 spacing as the grid above, which lines the memo up with the value
    // column.
    componentes->setFixedWidth(165);
    componentes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ComponentesMemo = new QPlainTextEdit(corpo);
    componentes->setBuddy(ComponentesMemo);
    ComponentesMemo->setObjectName(u"ComponentesMemo"_s);
    ComponentesMemo->setReadOnly(true);
    ComponentesMemo->setFixedHeight(45);
    ComponentesMemo->setFont(fonte);
    // A bar that is always there keeps the text width, and so the line breaks, the same for short
    // and long lists.
    ComponentesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* linhaComponentes = new QHBoxLayout;
    linhaComponentes->setSpacing(6);
    linhaComponentes->addWidget(componentes);
    linhaComponentes->addWidget(ComponentesMemo, 1);

    ImagemDBImage = new QLabel(corpo);
    ImagemDBImage->setObjectName(u"ImagemDBImage"_s);
    ImagemDBImage->setFixedHeight(140);
    // An explicit minimum overrides the one a QLabel takes from its pixmap, so a wide picture
    // cannot push the column wider.
    ImagemDBImage->setMinimumWidth(1);
    ImagemDBImage->setAlignment(Qt::AlignCenter);
    ImagemDBImage->setStyleSheet(
        u"QLabel { background: white; border: 1px solid %1; }"_s.arg(uAparencia::Css(uAparencia::Linhas())));

    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(10, 8, 10, 8);
    l->setSpacing(6);
    l->addLayout(grade);
    l->addLayout(linhaComponentes);
    l->addSpacing(4);
    l->addWidget(ImagemDBImage);
    l->addStretch(1);
    return painel;
}

// Builds one equivalence grid that fills `corpo`, which must not have a layout yet. The two
// columns are the name, `descricao`, and the number held in `campoCodigo`.
TuTopDBGrid* TEspecificacoesForm::MontaGrade(TuADOQuery* query, const QString& titulo,
                                             const QString& campoCodigo, QWidget* corpo) {
    auto* grade = new TuTopDBGrid(corpo);
    grade->ModoLista();
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->SetColunas({{u"descricao"_s, titulo, 247}, {campoCodigo, u"Código"_s, 106}});
    grade->SetuColunaResize(1);
    grade->LarguraPeloConteudo = true;
    auto* fonte = new TDataSource(this);
    grade->SetDataSource(fonte);
    // FormShow opens the query, hides the fields not listed here and only then attaches the
    // dataset to the link.
    m_grades.append({query, fonte, {u"descricao"_s, campoCodigo}});
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(1, 0, 1, 1);
    l->addWidget(grade);
    return grade;
}

void TEspecificacoesForm::FormCreateEspecificacoes() {
    // Lie exactly over the main window, in its state.
    QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent there is no window to copy, and the form keeps its own geometry.
    if (!principal)
        return;
    // Masks out flags such as WindowActive, which would spoil the comparison below. An active,
    // normal window gives no state and its geometry is copied; an active, maximized one gives
    // WindowMaximized alone.
    const Qt::WindowStates estado = principal->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
    if (estado == Qt::WindowNoState)
        setGeometry(principal->geometry());
    else
        setWindowState(estado);
}

void TEspecificacoesForm::FormShow() {
    TBaseForm::FormShow();
    ComponentesMemo->setFocus(Qt::OtherFocusReason);
    bool lido = true;
    for (const TGradeItem& g : m_grades) {
        // The call stands left of && on purpose: written the other way round, one failure would
        // skip the remaining reads and leave their grids unopened.
        lido = AbreComCodigo(Modulo()->Ambiente(), g.query, Parametro) && lido;
        // Only the grid's columns are fields to show; the link follows the opened fields.
        for (const auto& f : g.query->Fields())
            f->Visible = g.campos.contains(f->FieldName(), Qt::CaseInsensitive);
        g.fonte->SetDataSet(g.query);
    }
    lido = AbreComCodigo(Modulo()->Ambiente(), Modulo()->ItemQuery, Parametro) && lido;

    const TDataSet& item = *Modulo()->ItemQuery;
    // Field values are used only when the dataset is open and has a row; a closed or empty one
    // gives blank texts.
    const bool temItem = item.Active() && !item.IsEmpty();
    const QList<propriedades::TLinha> linhas = propriedades::Linhas(item);
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        // Rows that do not apply to the item are hidden together with their caption, not left
        // blank.
        m_linhas[i].valor->setText(linhas[i].valor);
        m_linhas[i].rotulo->setVisible(linhas[i].visivel);
        m_linhas[i].valor->setVisible(linhas[i].visivel);
    }
    // Three outcomes: a row found shows its own IDITEM, a clean read without a row shows nothing,
    // and a failed read without a row shows Parametro.
    const TField* codigo = item.FindField(u"IDITEM"_s);
    // A failed read still names the item the user asked for.
    CodigoDBText->setText(temItem && codigo ? codigo->AsString() : lido ? QString() : Parametro);
    const TField* componentes = item.FindField(u"componentesagregados"_s);
    ComponentesMemo->setPlainText(temItem && componentes ? componentes->AsString() : QString());
    MostraImagem(ImagemDBImage, item);
    // False when at least one of the three reads failed, so there is a single notice however many
    // failed. The timer is tied to the form and is dropped if the form is destroyed first.
    if (!lido)
        // After the sheet is on screen, so the notice stands over it.
        QTimer::singleShot(0, this, [this] {
            uMensagem::Atencao(Ambiente(),
                               u"Não foi possível ler todos os dados do item %1. O catálogo pode estar "
                               "danificado; atualize o catálogo."_s.arg(Parametro));
        });
}

bool TEspecificacoesForm::FormKeyDown(QKeyEvent* event) {
    // The base form sees the key first, so Escape closes the sheet only when it was left unhandled
    // there.
    if (TBaseForm::FormKeyDown(event))
        return true;
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

bool TEspecificacoesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BaseBottomPanel && event->type() == QEvent::MouseButtonDblClick) {
        BaseBottomPanelDblClick();
        // Consumed here, so the panel itself does not see the double click.
        return true;
    }
    return TBaseForm::eventFilter(watched, event);
}

// Shows two message boxes in turn: the picture label's current width, then its height, in Qt's
// logical pixels. They measure the label, not the image file.
void TEspecificacoesForm::BaseBottomPanelDblClick() {
    const QString titulo = Modulo()->Ambiente().TituloAplicacao;
    uMensagem::Pergunta(Ambiente(), QString::number(ImagemDBImage->width()), titulo, -1, {u"OK"_s});
    uMensagem::Pergunta(Ambiente(), QString::number(ImagemDBImage->height()), titulo, -1, {u"OK"_s});
}
