// Completion in the two longest boxes of the large catalogue, the item code box and the
// automaker-number box with "TODAS" chosen, one key at a time: the slowest key of a typed code,
// and the first key after the box's list was filled again. Run with QT_QPA_PLATFORM=offscreen.
#include "CatalogoGrande.h"
#include "Listas.h"
#include "Metas.h"
#include "uComboBox.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

double Ms(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Types `texto` key by key into the emptied box; answers the slowest key's time.
double TeclaMaisLenta(TuComboBox& caixa, const QString& texto) {
    caixa.clearEditText();
    double pior = 0;
    for (QChar c : texto)
        pior = std::max(pior, Ms([&] { QTest::keyClick(&caixa, c.toLatin1()); }));
    if (!caixa.currentText().startsWith(texto, Qt::CaseInsensitive))
        std::fprintf(stderr, "no completion for %s\n", qPrintable(texto));
    return pior;
}

// The first key after the list was filled again, as a cascade refills it.
double PrimeiraTecla(TuComboBox& caixa, const QStringList& itens, const QString& texto) {
    caixa.SetItems(QStringList(itens.begin(), itens.end())); // a list of its own, as a refill brings
    caixa.clearEditText();
    const double ms = Ms([&] { QTest::keyClick(&caixa, texto.at(0).toLatin1()); });
    if (caixa.currentText().size() < 2) // one key gives a whole entry
        std::fprintf(stderr, "no completion after a refill\n");
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static CatalogoGrande env;
    if (!env.ok) {
        std::fprintf(stderr, "large catalogue not found (build target catalogo_large_db)\n");
        return 1;
    }
    TListasPrincipais listas;
    CarregaListas(*env.modulo, listas, false);
    QStringList numeros{Todos};
    PreencheLista(*env.modulo->ADOConnection, numeros, u"codigo from montadoraitemcodigo order by codigo"_s);
    static TuComboBox codigo, numero;
    codigo.SetItems(listas.Item.Items);
    numero.SetItems(numeros);
    // The last entries: the search runs to the end of the list.
    const QString ultimoCodigo = listas.Item.Items.last(), ultimoNumero = numeros.last();
    std::printf("code box: %lld entries, number box: %lld entries\n", qint64(listas.Item.Items.size()),
                qint64(numeros.size()));
    metas::Valor("code box: slowest key", 5, "ms", [&] { return TeclaMaisLenta(codigo, ultimoCodigo); });
    metas::Valor("code box: first key after a refill", 5, "ms",
                 [&] { return PrimeiraTecla(codigo, listas.Item.Items, ultimoCodigo); });
    metas::Valor("number box: slowest key", 5, "ms", [&] { return TeclaMaisLenta(numero, ultimoNumero); });
    metas::Valor("number box: first key after a refill", 5, "ms",
                 [&] { return PrimeiraTecla(numero, numeros, ultimoNumero); });
    // What the refill itself costs (the user waits for the list's search anyway).
    metas::Valor(
        "number box: refill", 1000, "ms",
        [&] { return Ms([&] { numero.SetItems(QStringList(numeros.begin(), numeros.end())); }); }, 3);
    return metas::Roda(argc, argv);
}
