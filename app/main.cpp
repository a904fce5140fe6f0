// Catalogo: the program entry. Creates the data module, connects to the catalogue beside the
// program and shows the main window; a catalogue that cannot be opened ends the program cleanly.
#include "module.h"
#include <QApplication>
#include <QMessageBox>
#include <QHeaderView>
#include <QTableView>
#include "TDataSetModel.h"

using namespace Qt::StringLiterals;

namespace {

// The toolkit's general error box: the program title as caption, the error's text.
void MostraErro(const QString& texto) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), texto);
}

// Errors nothing else caught reach the general error box, as the toolkit's handler would show them.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& e) {
            MostraErro(e.Message());
        } catch (const std::exception& e) {
            MostraErro(QString::fromUtf8(e.what()));
        }
        return false;
    }
};

// Until the main window lands: a grid over the result table loaded from the application query.
void CarregaResultado(Tdm& d) {
    d.CDS->CreateDataSet();
    if (!d.Query->Executa(d.Query->SQLOriginal()))
        throw Exception(d.Query->Excecao());
    TDataSet::RowCopier copia(*d.Query, *d.CDS);
    d.CDS->DisableControls();
    for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
        copia.AppendCurrent();
    d.CDS->First();
    d.CDS->EnableControls();
}

} // namespace

int main(int argc, char** argv) {
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(u"Catalogo"_s);
    QApplication::setApplicationDisplayName(u"Catálogo de Produtos - QAV"_s);
    Tdm modulo;
    dm = &modulo;
    try {
        modulo.DataModuleCreate();
    } catch (const Exception& e) {
        MostraErro(e.Message());
        return 1;
    }
    TDataSource fonte;
    fonte.SetDataSet(modulo.CDS);
    TDataSetModel modelo(&fonte);
    QTableView grade;
    grade.setModel(&modelo);
    grade.setWindowTitle(u"Catálogo de Produtos - QAV"_s);
    grade.resize(1100, 700);
    try {
        CarregaResultado(modulo);
    } catch (const Exception& e) {
        MostraErro(e.Message());
        return 1;
    }
    modelo.Refresh();
    grade.show();
    return app.exec();
}
