#pragma once
// Helpers for the tables of cases.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Names parameterised cases after their `nome` field.
struct PeloNome {
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& caso) const {
        return caso.param.nome;
    }
};

// Readable texts in failure messages.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}
