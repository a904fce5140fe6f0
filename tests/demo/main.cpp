#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // SVG artwork is rendered to check it draws something; that needs a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
