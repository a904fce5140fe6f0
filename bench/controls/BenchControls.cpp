// Completion in a box of 25 000 entries, one keystroke at a time, against a box that looks the
// typed text up through the item model on every key (what the completion would cost without
// its own index). Run with QT_QPA_PLATFORM=offscreen.
#include "uComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntradas = 25000;

QStringList Entradas() {
    QStringList l;
    l.reserve(kEntradas);
    for (int i = 0; i < kEntradas; ++i)
        l << u"PECA %1 %2"_s.arg(i, 5, 10, QChar(u'0')).arg(QChar(u'A' + i % 26));
    return l;
}

// The prefix of the last entry: the search runs through the whole list.
const QString kDigitado = u"peca 24999"_s;

// A plain combo box that completes by asking the model for every entry's text.
class CaixaPeloModelo : public QComboBox {
public:
    CaixaPeloModelo() {
        setEditable(true);
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString u = t.toUpper();
            for (int i = 0; i < count(); ++i)
                if (itemText(i).toUpper().startsWith(u)) {
                    lineEdit()->setText(itemText(i));
                    lineEdit()->setSelection(int(t.size()), int(itemText(i).size() - t.size()));
                    return;
                }
        });
    }
};

template <class Caixa> void Digita(benchmark::State& state, Caixa& caixa) {
    for (auto _ : state) {
        caixa.clearEditText();
        QTest::keyClicks(&caixa, kDigitado);
        benchmark::DoNotOptimize(caixa.currentText());
    }
    if (!caixa.currentText().startsWith(u"PECA 24999"_s))
        state.SkipWithError("no completion");
    state.SetItemsProcessed(state.iterations() * kDigitado.size());
}

void BM_TuComboBox(benchmark::State& state) {
    TuComboBox caixa;
    caixa.SetItems(Entradas());
    Digita(state, caixa);
}

// The first key after the list changed pays for rebuilding the index.
void BM_TuComboBoxAposMudarLista(benchmark::State& state) {
    TuComboBox caixa;
    caixa.SetItems(Entradas());
    bool par = false;
    for (auto _ : state) {
        par = !par; // an unchanged text would not count as a change
        caixa.setItemText(0, par ? u"PECA 00000 A"_s : u"PECA 00000 B"_s);
        caixa.clearEditText();
        QTest::keyClicks(&caixa, u"p"_s);
        benchmark::DoNotOptimize(caixa.currentText());
    }
}

void BM_ModeloPorTecla(benchmark::State& state) {
    CaixaPeloModelo caixa;
    caixa.addItems(Entradas());
    Digita(state, caixa);
}

} // namespace

BENCHMARK(BM_ModeloPorTecla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuComboBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuComboBoxAposMudarLista)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
