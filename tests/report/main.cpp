#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts and pictures need it; no window is shown
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
