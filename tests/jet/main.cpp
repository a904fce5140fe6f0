#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv); // image format plugins (JPEG, GIF)
    return RUN_ALL_TESTS();
}
