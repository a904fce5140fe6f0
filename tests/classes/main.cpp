#include <QApplication>
#include <gtest/gtest.h>

// A QApplication for the clipboard, window titles and the message boxes (offscreen platform).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
