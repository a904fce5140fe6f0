/*
 * Registers performance goals with Google Benchmark and judges the median of each against its
 * limit. Razao and RazaoMedida both pass through RegistraRazao, which compares two sides, while
 * Valor registers a single measured quantity. The benchmark bodies append their results to the
 * goal's entry in m_metas, and Roda runs them and then reads those entries for the table and the
 * exit status. Goals must therefore be registered before Roda, and the TMetas object must outlive
 * the run.
 */
#include "Metas.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <utility>
#include <vector>

namespace metas {

namespace {

// Gives a field of the process status in kB, or 0 when it is absent. For "VmRSS:   2048 kB" stod
// skips the blanks and stops at the unit, giving 2048.
double KbDe(const char* campo) {
    std::ifstream status("/proc/self/status");
    std::string linha;
    const std::string chave = std::string(campo) + ":";
    while (std::getline(status, linha))
        if (linha.rfind(chave, 0) == 0)
            return std::stod(linha.substr(chave.size()));
    return 0;
}

double Segundos(const std::function<void()>& f, double& pico) {
    double segundos = 0;
    // The timing sits inside the memory measure, so trimming the heap and reading /proc are not
    // counted in the seconds.
    pico = PicoMb([&] { segundos = Ms(f) / 1000; });
    return segundos;
}

} // namespace

double Ms(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Takes a copy because it sorts. {3, 1, 2} gives 2, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and an
// empty list gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double PicoMb(const std::function<void()>& f) {
    malloc_trim(0); // what earlier work freed goes back, so that reusing it counts as growth
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the high-water mark to the current size
    const double antes = KbDe("VmRSS");
    f();
    // The high-water mark also counts memory that `f` freed before returning. From 10240 kB before
    // to a peak of 15360 kB is 5 MB; a peak below the starting size counts as 0.
    return std::max(0.0, KbDe("VmHWM") - antes) / 1024;
}

void TMetas::RegistraRazao(const std::string& nome, double limite,
                           const std::function<Lados(bool baseAntes)>& mede, int repeticoes) {
    // The benchmark body keeps this reference until Roda runs it, so m_metas must not move or drop
    // the entry in between.
    Meta& meta = m_metas[nome] = {limite, {}, {}, {}, {}};
    benchmark::RegisterBenchmark(nome.c_str(),
                                 [&meta, mede](benchmark::State& state) {
                                     for (auto _ : state) {
                                         // The number of values so far alternates the order: the
                                         // first run measures our side first, the second the
                                         // baseline. A warm cache or a drift of the machine then
                                         // does not favour one side throughout.
                                         const Lados l = mede(meta.valores.size() % 2 != 0);
                                         state.SetIterationTime(l.nosso);
                                         state.counters["base_ms"] = l.base * 1000;
                                         state.counters["ratio"] = l.nosso / l.base;
                                         // Both sides are in seconds, so 0.03 against 0.02 gives a
                                         // ratio of 1.5. The baseline must not be zero.
                                         meta.valores.push_back(l.nosso / l.base);
                                         // A negative peak marks a measurement without memory
                                         // figures; its ratio is already kept.
                                         if (l.picoNosso < 0)
                                             continue;
                                         state.counters["peak_MB"] = l.picoNosso;
                                         state.counters["base_peak_MB"] = l.picoBase;
                                         meta.picoNosso.push_back(l.picoNosso);
                                         meta.picoBase.push_back(l.picoBase);
                                     }
                                 })
        ->Iterations(1)
        ->Repetitions(repeticoes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void TMetas::Razao(const std::string& nome, double limite, std::function<void()> nosso,
                   std::function<void()> base, int repeticoes, std::function<void()> antes) {
    RegistraRazao(
        nome, limite,
        [nosso = std::move(nosso), base = std::move(base), antes = std::move(antes)](bool baseAntes) {
            // `antes` prepares each side afresh and runs outside both the timing and the memory
            // measure.
            const auto lado = [&](const std::function<void()>& f, double& pico) {
                if (antes)
                    antes();
                return Segundos(f, pico);
            };
            Lados l{};
            if (baseAntes) {
                l.base = lado(base, l.picoBase);
                l.nosso = lado(nosso, l.picoNosso);
            } else {
                l.nosso = lado(nosso, l.picoNosso);
                l.base = lado(base, l.picoBase);
            }
            return l;
        },
        repeticoes);
}

// Here the caller does the timing: `mede` must follow `baseAntes` itself and return our seconds
// first, then the baseline's.
void TMetas::RazaoMedida(const std::string& nome, double limite,
                         std::function<std::pair<double, double>(bool baseAntes)> mede, int repeticoes) {
    RegistraRazao(
        nome, limite,
        [mede = std::move(mede)](bool baseAntes) {
            const auto [nosso, base] = mede(baseAntes);
            return Lados{nosso, base};
        },
        repeticoes);
}

void TMetas::Valor(const std::string& nome, double limite, const std::string& unidade,
                   std::function<double()> medida, int repeticoes) {
    // The unit must not be empty, since Roda takes an empty one for a ratio. It also names the
    // counter.
    Meta& meta = m_metas[nome] = {limite, unidade, {}, {}, {}};
    benchmark::RegisterBenchmark(nome.c_str(),
                                 [&meta, medida = std::move(medida)](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const double v = medida();
                                         state.counters[meta.unidade] = v;
                                         meta.valores.push_back(v);
                                     }
                                 })
        ->Iterations(1)
        ->Repetitions(repeticoes)
        ->Unit(benchmark::kMillisecond);
}

int TMetas::Roda(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool falhou = false;
    int largura = 44; // the longest goal's name, so that the columns line up
    for (const auto& [nome, meta] : m_metas)
        largura = std::max(largura, int(nome.size()));
    std::printf("\n%-*s %12s %10s %8s  %s\n", largura, "goal", "median", "limit", "verdict",
                "peak MB (ours / baseline)");
    for (const auto& [nome, meta] : m_metas) {
        if (meta.valores.empty())
            continue; // filtered out or skipped
        const double m = Mediana(meta.valores);
        // A ratio may equal its limit, a value with a unit must stay below it: 1.5 against 1.5
        // passes, 50 MB against 50 MB fails.
        const bool ok = meta.unidade.empty() ? m <= meta.limite : m < meta.limite;
        falhou = falhou || !ok;
        const std::string unidade = meta.unidade.empty() ? "x" : " " + meta.unidade;
        std::printf("%-*s %10.3f%-2s %8.2f%-2s %8s", largura, nome.c_str(), m, unidade.c_str(), meta.limite,
                    unidade.c_str(), ok ? "PASS" : "FAIL");
        // Peaks are shown for information and do not enter the verdict.
        if (!meta.picoNosso.empty())
            std::printf("  %.1f / %.1f", Mediana(meta.picoNosso), Mediana(meta.picoBase));
        std::printf("\n");
    }
    // One failed goal is enough for a non-zero exit status; goals that did not run have no effect.
    return falhou ? 1 : 0;
}

} // namespace metas
