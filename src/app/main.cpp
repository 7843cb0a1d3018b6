/*
 * Hands the command line to runMain and returns its exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return vetla::runMain(argc, argv); }
