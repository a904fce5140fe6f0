#pragma once
// The goals of a benchmark program. Each goal runs in several repetitions; a ratio goal runs
// our work and its baseline one after the other in every repetition (the order alternating),
// so both see the same machine. At the end one line per goal gives the median over the
// repetitions and PASS or FAIL, and the peak memory each side added.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace metas {

// Peak resident memory added by `f`, in MB (the high-water mark is reset before it runs).
double PicoMb(const std::function<void()>& f);
// The wall time `f` takes, in ms.
double Ms(const std::function<void()>& f);
// The median of `v` (the mean of the middle two for an even count); 0 when empty.
double Mediana(std::vector<double> v);

// The goals of one benchmark program, registered with Google Benchmark as they are declared. It
// lives in the program's main until Roda has printed the verdicts.
class TMetas {
public:
    TMetas() = default;
    TMetas(const TMetas&) = delete;
    TMetas& operator=(const TMetas&) = delete;

    // Goal: the median of our time over the baseline's is at most `limite`. `antes`, when given,
    // runs before each side, neither timed nor counted in its memory.
    void Razao(const std::string& nome, double limite, std::function<void()> nosso,
               std::function<void()> base, int repeticoes = 7, std::function<void()> antes = {});
    // Goal as for Razao, for work whose two sides the caller runs and times itself (child processes
    // taking turns run by run, or their CPU time): `mede(baseAntes)` runs one repetition, the
    // baseline first when told, and answers our seconds and the baseline's. No memory is counted.
    void RazaoMedida(const std::string& nome, double limite,
                     std::function<std::pair<double, double>(bool baseAntes)> mede, int repeticoes = 7);
    // Goal: the median of a measured value (in `unidade`, lower is better) is below `limite`.
    void Valor(const std::string& nome, double limite, const std::string& unidade,
               std::function<double()> medida, int repeticoes = 7);

    // Runs the registered goals (Google Benchmark's options apply) and prints the verdicts;
    // answers 1 when a goal failed.
    int Roda(int argc, char** argv);

private:
    struct Meta {
        double limite;
        std::string unidade; // empty for a ratio
        std::vector<double> valores, picoNosso, picoBase;
    };
    struct Lados {
        double nosso, base;
        double picoNosso = -1, picoBase = -1; // MB; -1 when not measured
    };
    void RegistraRazao(const std::string& nome, double limite,
                       const std::function<Lados(bool baseAntes)>& mede, int repeticoes);
    std::map<std::string, Meta> m_metas;
};

} // namespace metas
