/*
 * Process entry that passes its arguments straight to Korva::shellMain.
 */
#include "platform/shell/shell_main.h"

int main(int argc, char** argv)
{
    Korva::shellMain(argc, argv);
}
