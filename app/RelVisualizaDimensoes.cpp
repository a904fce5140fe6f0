#include "RelVisualizaDimensoes.h"
#include "Artwork.h"
#include "TDataSource.h"
#include "TRptViewer.h"
#include "module.h"
#include <QToolBar>

using namespace Qt::StringLiterals;

TRelVisualizaDimensoesForm::TRelVisualizaDimensoesForm(Tdm& modulo, QWidget* parent)
    : TBaseRelatorioForm(&modulo, parent)
    , Folha(Relatorio, [this] { return Lingua(); }) {
    setObjectName(u"RelVisualizaDimensoesForm"_s);
    PeriodoToolbar->hide(); // it holds only "&Listar", which this sheet does without
    DataSource->SetDataSet(modulo.ItemConsQuery);
    // The drawings fill their boxes, proportions or not.
    for (auto [imagem, desenho] : {std::pair{Folha.DiscoImage, artwork::DesenhoDisco()},
                                   {Folha.TamborImage, artwork::DesenhoTambor()},
                                   {Folha.CuboImage, artwork::DesenhoCubo()}})
        imagem->Picture = ImagemSvg(desenho, imagem->Width, imagem->Height, Qt::IgnoreAspectRatio);
    NomeRelppLabel->OnGetText = [this](QString& t) { t = TFolhaDimensoes::Titulo(Lingua(), t); };
}

void TRelVisualizaDimensoesForm::UsaProximidade() {
    m_proximidade = true;
    DataSource->SetDataSet(Modulo()->ProximidadeCDS);
}

void TRelVisualizaDimensoesForm::FormShow() {
    bool ok = false;
    m_produto = Parametro.trimmed().toInt(&ok);
    if (!ok)
        m_produto = -1;
    Folha.Aplica(m_produto, m_proximidade);
    TBaseRelatorioForm::FormShow();
    if (!Visualiza->Document())
        Gera(); // the blank page of a report without rows, also before any dimension search
    // A caption that names the sheet and the product, also for the export and e-mail file names.
    setWindowTitle(TFolhaDimensoes::Legenda(m_produto, Lingua()));
}
