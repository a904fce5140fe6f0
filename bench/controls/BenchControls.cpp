// Completion in the two longest boxes of the large catalogue, the item code box and the
// automaker-number box with "TODAS" chosen, one key at a time: the slowest key of a typed code,
// and the first key after the box's list was filled again. The quick number search box, from the
// key to its list filled and drawn: every key, the first ones after the catalogue opened
// included. Run with QT_QPA_PLATFORM=offscreen.
#include "BuscaRapidaCaixa.h"
#include "CatalogoGrande.h"
#include "Listas.h"
#include "Metas.h"
#include "uComboBox.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Types `texto` key by key into the emptied box; answers the slowest key's time.
double TeclaMaisLenta(TuComboBox& caixa, const QString& texto) {
    caixa.clearEditText();
    double pior = 0;
    for (QChar c : texto)
        pior = std::max(pior, metas::Ms([&] { QTest::keyClick(&caixa, c.toLatin1()); }));
    if (!caixa.currentText().startsWith(texto, Qt::CaseInsensitive))
        std::fprintf(stderr, "no completion for %s\n", qPrintable(texto));
    return pior;
}

// The first key after the list was filled again, as a cascade refills it.
double PrimeiraTecla(TuComboBox& caixa, const QStringList& itens, const QString& texto) {
    caixa.SetItems(QStringList(itens.begin(), itens.end())); // a list of its own, as a refill brings
    caixa.clearEditText();
    const double ms = metas::Ms([&] { QTest::keyClick(&caixa, texto.at(0).toLatin1()); });
    if (caixa.currentText().size() < 2) // one key gives a whole entry
        std::fprintf(stderr, "no completion after a refill\n");
    return ms;
}

// The quick search box in a shown window, answering from the index of the catalogue.
struct BuscaRapida {
    QWidget janela;
    TBuscaRapidaPreparada numeros;
    TBuscaRapidaCaixa* caixa = new TBuscaRapidaCaixa(&janela);
    QString banco;
    std::chrono::steady_clock::time_point pronto;
    double resposta = 0; // the box's own answer when the index became ready

    explicit BuscaRapida(Tdm& modulo)
        : banco(modulo.BancoAberto()) {
        // Around the box's answer to the index being ready: one slot before it, one after.
        QObject::connect(&numeros, &TBuscaRapidaPreparada::Mudou,
                         [this] { pronto = std::chrono::steady_clock::now(); });
        caixa->Liga(&numeros);
        QObject::connect(&numeros, &TBuscaRapidaPreparada::Mudou, [this] {
            resposta =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pronto).count();
        });
        caixa->Lingua = [] { return 0; };
        janela.resize(400, 60);
        janela.show();
        janela.activateWindow();
        if (!QTest::qWaitForWindowExposed(&janela))
            std::fprintf(stderr, "the window did not show\n");
        caixa->setFocus(Qt::OtherFocusReason);
    }

    // Numbers of every kind spread over the index, as stored.
    QStringList Numeros() const {
        QStringList r;
        const std::shared_ptr<const TBuscaRapida> indice = numeros.Indice();
        for (int i = 1; indice && i <= 24; ++i)
            r << indice->Resultado(indice->Tamanho() * i / 25).numero;
        return r;
    }

    double Tecla(QChar c) {
        return metas::Ms([&] {
            QTest::keyClick(caixa, c.toLatin1());
            QCoreApplication::processEvents(); // the list drawn
        });
    }

    // As when the catalogue has just opened: a key while the index is built, the answer when it is
    // ready, then every key of a few numbers of every kind. Answers the times, in ms.
    std::vector<double> Teclas(std::vector<double>* primeiras = nullptr) {
        caixa->clear();
        numeros.Prepara(banco);
        std::vector<double> ms{Tecla(u'D')};
        if (!caixa->Preparando())
            std::fprintf(stderr, "the first key did not find the index being prepared\n");
        if (!QTest::qWaitFor([&] { return numeros.estado() == TBuscaRapidaPreparada::Estado::Pronto; },
                             60000) ||
            caixa->Linhas() == 0)
            std::fprintf(stderr, "no answer once the index was ready\n");
        ms.push_back(resposta);
        if (primeiras)
            *primeiras = ms;
        for (const QString& numero : Numeros()) {
            caixa->clear();
            for (QChar c : numero)
                ms.push_back(Tecla(c));
            if (caixa->Linhas() == 0)
                std::fprintf(stderr, "no match for %s\n", qPrintable(numero));
        }
        return ms;
    }
};

double Percentil99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[size_t(std::ceil(0.99 * double(v.size()))) - 1];
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CatalogoGrande env;
    if (!env.ok) {
        std::fprintf(stderr, "large catalogue not found (build target catalogo_large_db)\n");
        return 1;
    }
    TListasPrincipais listas;
    CarregaListas(*env.modulo, listas, false);
    QStringList numeros{Todos};
    PreencheLista(*env.modulo->ADOConnection, numeros, u"codigo from montadoraitemcodigo order by codigo"_s);
    TuComboBox codigo, numero;
    codigo.SetItems(listas.Item.Items);
    numero.SetItems(numeros);
    // The last entries: the search runs to the end of the list.
    const QString ultimoCodigo = listas.Item.Items.last(), ultimoNumero = numeros.last();
    std::printf("code box: %lld entries, number box: %lld entries\n", qint64(listas.Item.Items.size()),
                qint64(numeros.size()));
    metas.Valor("code box: slowest key", 5, "ms", [&] { return TeclaMaisLenta(codigo, ultimoCodigo); });
    metas.Valor("code box: first key after a refill", 5, "ms",
                [&] { return PrimeiraTecla(codigo, listas.Item.Items, ultimoCodigo); });
    metas.Valor("number box: slowest key", 5, "ms", [&] { return TeclaMaisLenta(numero, ultimoNumero); });
    metas.Valor("number box: first key after a refill", 5, "ms",
                [&] { return PrimeiraTecla(numero, numeros, ultimoNumero); });
    // What the refill itself costs (the user waits for the list's search anyway).
    metas.Valor(
        "number box: refill", 1000, "ms",
        [&] { return metas::Ms([&] { numero.SetItems(QStringList(numeros.begin(), numeros.end())); }); }, 3);
    BuscaRapida busca(*env.modulo);
    metas.Valor("quick search box: every key, 99th percentile", 5, "ms",
                [&] { return Percentil99(busca.Teclas()); });
    metas.Valor("quick search box: slowest of the first key and the answer when ready", 5, "ms", [&] {
        std::vector<double> primeiras;
        busca.Teclas(&primeiras);
        return *std::max_element(primeiras.begin(), primeiras.end());
    });
    return metas.Roda(argc, argv);
}
