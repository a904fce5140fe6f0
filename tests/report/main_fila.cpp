// The queue starts before the application, so that Qt's print support finds it as the system's.
#include "FilaPdf.h"
#include <QApplication>
#include <gtest/gtest.h>

FilaPdf* g_fila = nullptr;

int main(int argc, char** argv) {
    FilaPdf fila;
    g_fila = &fila;
    if (fila.Erro().isEmpty()) {
        qputenv("CUPS_SERVER", fila.Servidor().toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
