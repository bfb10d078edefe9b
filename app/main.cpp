/*
 * Calls VLLocalZone::pin before runProgram, whose result becomes the exit code.
 */
#include "startup.h"
#include "vllocalzone.h"

int main(int argc, char *argv[])
{
    VLLocalZone::pin();
    return runProgram(argc, argv);
}
