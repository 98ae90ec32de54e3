// key_receiver: a program with two windows, the first of which receives
// key messages. It prints "windows RECEIVING OTHER" with their handles,
// then "key CODE down|up" for every key message received, one a line,
// until it is ended.

#include "platform/keyboard/KeyMessageReceiver.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QWindow receiving;
    QWindow other;
    keyboard::TKeyMessageReceiver receiver(receiving.winId(), [](int key, bool down) {
        std::printf("key %d %s\n", key, down ? "down" : "up");
        std::fflush(stdout);
    });
    if (!receiver.IsReceiving()) {
        std::printf("receiving false\n");
        return 1;
    }
    std::printf("windows %llu %llu\n", static_cast<unsigned long long>(receiving.winId()),
                static_cast<unsigned long long>(other.winId()));
    std::fflush(stdout);
    return application.exec();
}
