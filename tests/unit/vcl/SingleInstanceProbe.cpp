// single_instance_probe NAME: one start of a program called NAME. The copy
// that runs prints "primary", then "show" for every show request, until it
// is ended; a later copy prints "asked true" or "asked false" and ends.

#include "platform/vcl/Application.h"
#include "platform/vcl/SingleInstance.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vcl::TApplication application(argc, argv);
    vcl::TSingleInstance instance(argv[1]);
    if (!instance.BecomePrimary()) {
        std::printf("asked %s\n", instance.AskPrimaryToShow() ? "true" : "false");
        return 0;
    }
    instance.OnShowRequest = [] {
        std::printf("show\n");
        std::fflush(stdout);
    };
    std::printf("primary\n");
    std::fflush(stdout);
    return application.Run();
}
