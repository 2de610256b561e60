// Claims the single instance of the program path given as its argument and
// reports on standard output: "first" when it is the one instance (it then
// runs, printing "raised" for every later start that knocks), or "second"
// when it asked a running instance to come forward and ends at once. A second
// argument is a file it hands over; the one instance prints "open PATH" for
// each file handed to it.

#include "ui/single_instance.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: single_instance_probe <program path> [<file>]\n");
        return 2;
    }
    CSingleInstance instance(QString::fromLocal8Bit(argv[1]));
    instance.SetBringToFront([] {
        std::printf("raised\n");
        std::fflush(stdout);
    });
    instance.SetOpenFile([](const QString& path) {
        std::printf("open %s\n", path.toUtf8().constData());
        std::fflush(stdout);
    });
    if (argc == 3) {
        instance.SetFileToHand(QString::fromLocal8Bit(argv[2]));
    }
    if (!instance.Claim()) {
        std::printf("second\n");
        return 0;
    }
    std::printf("first\n");
    std::fflush(stdout);
    return application.exec();
}
