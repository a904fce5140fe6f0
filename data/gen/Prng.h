#pragma once
// A fixed xorshift generator: the demo catalogue must come out byte-identical on every run,
// so nothing here may depend on the clock, the library's random engines or the platform.
#include <cmath>
#include <cstdint>
#include <vector>

class Prng {
public:
    explicit Prng(std::uint64_t seed)
        : estado_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    std::uint64_t Proximo() {
        estado_ ^= estado_ >> 12;
        estado_ ^= estado_ << 25;
        estado_ ^= estado_ >> 27;
        return estado_ * 0x2545F4914F6CDD1Dull;
    }

    // Inclusive range; the modulo bias is far below anything a catalogue shows.
    int Faixa(int minimo, int maximo) {
        return minimo + static_cast<int>(Proximo() % static_cast<std::uint64_t>(maximo - minimo + 1));
    }

    double Real(double minimo, double maximo) {
        return minimo + (maximo - minimo) * static_cast<double>(Proximo() >> 11) / 9007199254740992.0;
    }

    bool Chance(double p) { return Real(0.0, 1.0) < p; }

    template <typename T> const T& Escolhe(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Faixa(0, static_cast<int>(v.size()) - 1))];
    }

    // Index picked with the given relative weights.
    int Pesado(const std::vector<int>& pesos) {
        int total = 0;
        for (int p : pesos)
            total += p;
        int r = Faixa(0, total - 1);
        for (std::size_t i = 0; i < pesos.size(); ++i) {
            if (r < pesos[i])
                return static_cast<int>(i);
            r -= pesos[i];
        }
        return static_cast<int>(pesos.size()) - 1;
    }

private:
    std::uint64_t estado_;
};
