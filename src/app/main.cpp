#include "platform/errorreport.h"

int main(int argc, char **argv)
{
    OrvaneApplication app(argc, argv);
    return 0;
}
